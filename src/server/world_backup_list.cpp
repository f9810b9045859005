#include "server/world_backup_list.h"

#include "platform/native_path.h"
#include "server/backup_retention.h"
#include "server/world_location.h"

#include <quazip/quazip.h>

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace {

QStringList mapsIn(const QString &archivePath)
{
    QuaZip zip(archivePath);
    if (!zip.open(QuaZip::mdUnzip))
        return {};
    QStringList maps;
    for (const QString &name : zip.getFileNameList()) {
        const qsizetype slash = name.indexOf(QLatin1Char('/'));
        if (slash <= 0)
            continue;
        const QString map = name.left(slash);
        if (!maps.contains(map))
            maps.append(map);
    }
    maps.sort();
    return maps;
}

}  // namespace

QList<WorldBackupInfo> worldBackupsOf(const std::string &installDir)
{
    const QDir folder(nativePath(worldBackupsPath(installDir)));
    std::vector<std::pair<BackupStamp, WorldBackupInfo>> found;
    for (const QFileInfo &file : folder.entryInfoList(QDir::Files)) {
        const std::optional<BackupStamp> stamp = backupStampOf(file.fileName().toStdString());
        if (!stamp)
            continue;
        WorldBackupInfo info;
        info.path = file.filePath();
        info.made =
            QDateTime(QDate(stamp->year, stamp->month, stamp->day), QTime(stamp->hour, stamp->minute, stamp->second));
        info.size = file.size();
        info.maps = mapsIn(file.filePath());
        found.emplace_back(*stamp, std::move(info));
    }
    std::sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    QList<WorldBackupInfo> backups;
    for (auto &[stamp, info] : found)
        backups.append(std::move(info));
    return backups;
}
