#include "server/world_backup_list.h"

#include "platform/native_path.h"
#include "server/backup_folder.h"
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
    const BackupRecord record = readBackupRecord(folder.path()).value_or(BackupRecord{});
    // Recorded ones in the order they were made, newest first, whatever their
    // names say; then those recorded nowhere (made before the record was kept),
    // by their names.
    using Order = std::pair<std::uint64_t, BackupStamp>;
    std::vector<std::pair<Order, WorldBackupInfo>> found;
    for (const QFileInfo &file : folder.entryInfoList(QDir::Files)) {
        const std::string name = file.fileName().toStdString();
        const std::optional<BackupStamp> stamp = backupStampOf(name);
        if (!stamp)
            continue;
        const RecordedBackup *recorded = record.find(name);
        WorldBackupInfo info;
        info.path = file.filePath();
        info.made =
            QDateTime(QDate(stamp->year, stamp->month, stamp->day), QTime(stamp->hour, stamp->minute, stamp->second));
        info.size = file.size();
        info.maps = mapsIn(file.filePath());
        found.emplace_back(Order{recorded ? recorded->sequence : 0, *stamp}, std::move(info));
    }
    std::sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    QList<WorldBackupInfo> backups;
    for (auto &[order, info] : found)
        backups.append(std::move(info));
    return backups;
}
