#include "platform/unzip.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The destination of an entry, or nothing when it would leave `targetDir`.
// Names are judged in the same way on every platform: either slash separates,
// and a leading separator or a drive letter makes a name absolute.
std::optional<QString> destinationOf(const QString &name, const QString &targetDir)
{
    QString relative = name;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (relative.startsWith(QLatin1Char('/')) || relative.contains(QLatin1Char(':')))
        return std::nullopt;
    const QString root = QDir::cleanPath(targetDir);
    const QString destination = QDir::cleanPath(targetDir + QLatin1Char('/') + relative);
    const QString rootWithSeparator = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    if (!destination.startsWith(rootWithSeparator) || destination.size() == rootWithSeparator.size())
        return std::nullopt;
    return destination;
}

bool isExecutable(const QuaZipFileInfo64 &info)
{
    return info.getPermissions() & (QFile::ExeOwner | QFile::ExeUser);
}

std::optional<QString> writeFile(const QString &destination, const QByteArray &content, bool executable)
{
    if (!QDir().mkpath(QFileInfo(destination).absolutePath()))
        return QStringLiteral("Cannot create directory %1").arg(QFileInfo(destination).absolutePath());
    QFile file(destination);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QStringLiteral("Cannot create file %1: %2").arg(destination, file.errorString());
    if (file.write(content) != content.size() || !file.flush())
        return QStringLiteral("Cannot write file %1: %2").arg(destination, file.errorString());
    // Where the platform needs the mark to run a program, keep the archive's.
    if (executable)
        file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeUser);
    return std::nullopt;
}

std::optional<QString> readEntry(QuaZip &zip, const QString &name, QByteArray &content)
{
    QuaZipFile entry(&zip);
    if (!entry.open(QIODevice::ReadOnly))
        return QStringLiteral("Cannot read %1 from the archive (error %2)").arg(name).arg(entry.getZipError());
    content = entry.readAll();
    entry.close();
    // The checksum is compared when the entry is closed.
    if (entry.getZipError() != UNZ_OK)
        return QStringLiteral("Cannot read %1 from the archive (error %2)").arg(name).arg(entry.getZipError());
    return std::nullopt;
}

}  // namespace

UnzipResult unzip(const QString &zipPath, const QString &targetDir)
{
    QFile archiveFile(zipPath);
    if (!archiveFile.open(QIODevice::ReadOnly))
        return {{}, QStringLiteral("Cannot open %1: %2").arg(zipPath, archiveFile.errorString())};
    QByteArray archive = archiveFile.readAll();
    QBuffer buffer(&archive);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdUnzip))
        return {{}, QStringLiteral("Cannot read %1: not a ZIP archive (error %2)").arg(zipPath).arg(zip.getZipError())};

    UnzipResult result;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFileInfo64 info;
        if (!zip.getCurrentFileInfo(&info)) {
            result.error = QStringLiteral("Cannot read the directory of %1 (error %2)").arg(zipPath).arg(zip.getZipError());
            return result;
        }
        const std::optional<QString> destination = destinationOf(info.name, targetDir);
        if (!destination) {
            result.skippedEntries.append(info.name);
            continue;
        }
        if (info.name.endsWith(QLatin1Char('/')) || info.name.endsWith(QLatin1Char('\\'))) {
            if (!QDir().mkpath(*destination)) {
                result.error = QStringLiteral("Cannot create directory %1").arg(*destination);
                return result;
            }
            continue;
        }
        QByteArray content;
        if ((result.error = readEntry(zip, info.name, content)))
            return result;
        if ((result.error = writeFile(*destination, content, isExecutable(info))))
            return result;
    }
    if (zip.getZipError() != UNZ_OK)
        result.error = QStringLiteral("Cannot read the directory of %1 (error %2)").arg(zipPath).arg(zip.getZipError());
    return result;
}
