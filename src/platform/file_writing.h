#pragma once

#include "platform/failure.h"

#include <QByteArrayView>
#include <QString>

class QFileDevice;

// Writes all `size` bytes to `file`, going on after a short write so that the
// system says why it stopped. Done, or the reason in words ("the disk is
// full"), never an empty or unknown one.
Result<Done> writeAll(QFileDevice &file, const char *data, qint64 size);

// Replaces the file at `path` with `bytes` as a whole: they are written beside
// it and renamed over it, so a failure leaves the file as it was. Done, or why
// not.
Result<Done> writeWholeFile(const QString &path, QByteArrayView bytes);

// Why the last operation on `file` failed, in words a user can act on ("the
// disk is full"). `systemError` is errno as it was right after the failure, or
// 0 when not known: Qt's own text is "Unknown error" when a buffered write
// fails, which says nothing; then the disk holding `file` is asked about its
// free space.
QString fileFailureReason(const QFileDevice &file, int systemError = 0);
