// A file's identity on Linux: its device and inode.
#include "platform/file_identity.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

std::optional<FileIdentity> fileIdentity(const QString &path)
{
    struct stat status {};
    // stat follows symbolic links, so a link has the identity of its target, and a dangling link
    // has none.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    // Inode numbers repeat across devices, so both are needed.
    return FileIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

QString resolvedPath(const QString &path) { return QFileInfo(path).canonicalFilePath(); }
