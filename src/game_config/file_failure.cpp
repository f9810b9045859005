#include "game_config/file_failure.h"

#include <QFileDevice>

#include <cerrno>
#include <system_error>

QString describeFileFailure(const QFileDevice &file, int systemError)
{
    switch (systemError) {
    case ENOSPC:
        return QStringLiteral("the disk is full");
    case EFBIG:
        return QStringLiteral("the file would be larger than the system allows");
#ifdef EDQUOT
    case EDQUOT:
        return QStringLiteral("the disk quota is used up");
#endif
    case EACCES:
    case EPERM:
        return QStringLiteral("access is denied");
    case EROFS:
        return QStringLiteral("the disk is read-only");
    case ENOENT:
        return QStringLiteral("the folder does not exist");
    default:
        break;
    }
    const QString reason = file.errorString();
    if (!reason.isEmpty() && reason != QLatin1String("Unknown error"))
        return reason;
    return systemError ? QString::fromStdString(std::generic_category().message(systemError))
                       : QStringLiteral("the system gave no reason");
}
