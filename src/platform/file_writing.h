#pragma once

#include <QString>

#include <optional>

class QFileDevice;

// Writes all `size` bytes to `file`, going on after a short write so that the
// system says why it stopped. Gives nothing on success, otherwise the reason in
// words ("No space left on device"), never an empty or unknown one.
std::optional<QString> writeAll(QFileDevice &file, const char *data, qint64 size);

// Why the last operation on `file` failed, in words: the system's text, or,
// when it gave none, what the disk holding `file` says about its free space.
QString fileFailureReason(const QFileDevice &file);
