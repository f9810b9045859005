#pragma once

#include <QString>

class QFileDevice;

// Why a file operation failed, in words a user can act on ("the disk is full").
// `systemError` is errno as it was right after the failure: Qt's own text is
// "Unknown error" when a buffered write fails, which says nothing.
QString describeFileFailure(const QFileDevice &file, int systemError);
