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
    // Not even its drive is there (a USB disk not plugged in, a network drive
    // not connected): nothing can be judged before it is, and what is made
    // there then reports its own failure.
    if (!existing.exists())
        return std::nullopt;
    const QString shown = QDir::toNativeSeparators(existing.absoluteFilePath());
    if (!existing.isDir())
        return translated("%1 is a file, not a folder.").arg(shown);
    // Only a file made there tells: Windows ignores a folder's read-only mark
    // (which Explorer sets on folders it customises, Documents among them),
    // yet Qt reads that mark as the folder's permission to write.
    if (!takesAFile(existing.absoluteFilePath()))
        return translated("You cannot write to %1 (a folder such as C:\\Program Files takes files only from a "
                          "program run as administrator). Choose a folder of your own, such as one in your user "
                          "folder.")
            .arg(shown);
    return std::nullopt;
}
