#include "platform/file_writing.h"

#include <QFileDevice>
#include <QFileInfo>
#include <QStorageInfo>

std::optional<QString> writeAll(QFileDevice &file, const char *data, qint64 size)
{
    while (size > 0) {
        // A short write is not an error to the system; only the next one says
        // why it stopped (disk full, file too large).
        const qint64 written = file.write(data, size);
        if (written <= 0)
            return fileFailureReason(file);
        data += written;
        size -= written;
    }
    return std::nullopt;
}

QString fileFailureReason(const QFileDevice &file)
{
    const QString reason = file.errorString();
    if (file.error() != QFileDevice::NoError && !reason.isEmpty() && reason != QLatin1String("Unknown error"))
        return reason;
    const QStorageInfo disk(QFileInfo(file.fileName()).absolutePath());
    if (disk.isValid() && disk.bytesAvailable() == 0)
        return QStringLiteral("the disk is full");
    return QStringLiteral("the system stopped the write without saying why");
}
