#include "platform/file_writing.h"

#include <QCoreApplication>
#include <QFileDevice>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

#include <cerrno>
#include <system_error>

namespace {

std::optional<QString> reasonOfSystemError(int systemError)
{
    switch (systemError) {
    case ENOSPC:
        return QCoreApplication::translate("FileWriting", "the disk is full");
    case EFBIG:
        return QCoreApplication::translate("FileWriting", "the file would be larger than the system allows");
#ifdef EDQUOT
    case EDQUOT:
        return QCoreApplication::translate("FileWriting", "the disk quota is used up");
#endif
    case EACCES:
    case EPERM:
        return QCoreApplication::translate("FileWriting", "access is denied");
    case EROFS:
        return QCoreApplication::translate("FileWriting", "the disk is read-only");
    case ENOENT:
        return QCoreApplication::translate("FileWriting", "the folder does not exist");
    default:
        return std::nullopt;
    }
}

}  // namespace

Result<Done> writeAll(QFileDevice &file, const char *data, qint64 size)
{
    while (size > 0) {
        // A short write is not an error to the system; only the next one says
        // why it stopped (disk full, file too large).
        errno = 0;
        const qint64 written = file.write(data, size);
        if (written <= 0)
            return Failure{fileFailureReason(file, errno)};
        data += written;
        size -= written;
    }
    return Done{};
}

Result<Done> writeWholeFile(const QString &path, QByteArrayView bytes)
{
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return Failure{fileFailureReason(file, errno)};
    // flush() before commit(): a full disk shows when the buffer is written,
    // and commit() would not notice it.
    Result<Done> written = writeAll(file, bytes.data(), bytes.size());
    if (written && !file.flush())
        written = Failure{fileFailureReason(file, errno)};
    if (!written) {
        file.cancelWriting();
        return written;
    }
    if (!file.commit())
        return Failure{fileFailureReason(file, errno)};
    return Done{};
}

QString fileFailureReason(const QFileDevice &file, int systemError)
{
    if (const std::optional<QString> reason = reasonOfSystemError(systemError))
        return *reason;
    const QString reason = file.errorString();
    if (file.error() != QFileDevice::NoError && !reason.isEmpty() && reason != QLatin1String("Unknown error"))
        return reason;
    if (systemError)
        return QString::fromStdString(std::generic_category().message(systemError));
    const QStorageInfo disk(QFileInfo(file.fileName()).absolutePath());
    if (disk.isValid() && disk.bytesAvailable() == 0)
        return QCoreApplication::translate("FileWriting", "the disk is full");
    return QCoreApplication::translate("FileWriting", "the system gave no reason");
}
