#include "server/install_dir_key.h"

#include "platform/file_identity.h"
#include "platform/native_path.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

// `path` with the links of its longest existing part resolved, and the rest
// as spelled. A relative path names no folder of its own: it stays as it is.
QString throughLinks(const QString &path)
{
    if (QDir::isRelativePath(path))
        return path;
    QString existing = path;
    QStringList missing;
    while (!QFileInfo::exists(existing)) {
        const QFileInfo info(existing);
        if (info.path() == existing)
            return path;
        missing.prepend(info.fileName());
        existing = info.path();
    }
    const QString resolved = QDir::fromNativeSeparators(resolvedPath(existing));
    if (resolved.isEmpty())
        return path;
    return missing.isEmpty() ? resolved : QDir(resolved).filePath(missing.join(QLatin1Char('/')));
}

}  // namespace

QString installDirKey(const std::string &directory)
{
    const QString path = QDir::cleanPath(nativePath(directory).replace(QLatin1Char('\\'), QLatin1Char('/')));
    return QDir::cleanPath(throughLinks(path)).toCaseFolded();
}

bool sameInstallDir(const std::string &one, const std::string &other)
{
    if (installDirKey(one) == installDirKey(other))
        return true;
    const std::optional<FileIdentity> identity = fileIdentity(nativePath(one));
    return identity && identity == fileIdentity(nativePath(other));
}
