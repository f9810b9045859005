#include "platform/folder_writability.h"

#include "platform/native_path.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace {

// The folder itself when it exists, else the nearest parent that does.
QFileInfo nearestExisting(const QString &path)
{
    QFileInfo info(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    while (!info.exists()) {
        const QString parent = info.absolutePath();
        if (parent == info.absoluteFilePath())
            break;
        info.setFile(parent);
    }
    return info;
}

bool takesAFile(const QString &folder)
{
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("harbrix-write-check-XXXXXX")));
    return probe.open();  // removed again as it goes out of scope
}

QString translated(const char *text) { return QCoreApplication::translate("FolderWritability", text); }

}  // namespace

std::optional<QString> folderWriteProblem(const std::string &windowsPath)
{
    if (windowsPath.empty())
        return std::nullopt;
    const QFileInfo existing = nearestExisting(nativePath(windowsPath));
    const QString shown = QDir::toNativeSeparators(existing.absoluteFilePath());
    if (existing.exists() && !existing.isDir())
        return translated("%1 is a file, not a folder.").arg(shown);
    if (!existing.exists() || !existing.isWritable() || !takesAFile(existing.absoluteFilePath()))
        return translated("You cannot write to %1 (a folder such as C:\\Program Files takes files only from a "
                          "program run as administrator). Choose a folder of your own, such as one in your user "
                          "folder.")
            .arg(shown);
    return std::nullopt;
}
