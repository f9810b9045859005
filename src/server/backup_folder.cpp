#include "server/backup_folder.h"

#include "platform/file_writing.h"
#include "server/world_backup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

namespace {

// Thousands of archives' lines; a file far larger is not the application's record.
constexpr qint64 kMaxRecordBytes = qint64(4) << 20;

// A regular backup and a restore's may end at once; each reads the record,
// adds to it and writes it back whole.
QMutex recordLock;

QString recordPath(const QString &folder) { return folder + QStringLiteral("/Harbrix/backups made by Harbrix.txt"); }

}  // namespace

std::optional<BackupRecord> readBackupRecord(const QString &folder)
{
    QFile file(recordPath(folder));
    if (!file.exists())
        return BackupRecord{};
    if (file.size() > kMaxRecordBytes || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return parseBackupRecord(file.read(kMaxRecordBytes).toStdString());
}

Result<Done> recordAndTrim(const QString &folder, const QString &name, BackupKind kind, const BackupLimits &limits)
{
    const QMutexLocker locked(&recordLock);
    std::optional<BackupRecord> record = readBackupRecord(folder);
    if (!record)
        return Failure{WorldBackup::tr("%1 cannot be read, so no backup was deleted.").arg(recordPath(folder))};
    record->add(name.toStdString(), kind);

    std::vector<BackupArchive> archives;
    std::vector<std::string> gone;
    for (const RecordedBackup &recorded : record->backups) {
        const QFileInfo file(folder + QLatin1Char('/') + QString::fromStdString(recorded.name));
        const std::optional<BackupStamp> stamp = backupStampOf(recorded.name);
        // Deleted by hand since: no longer the application's to count.
        if (!file.isFile() || file.isSymLink()) {
            gone.push_back(recorded.name);
            continue;
        }
        if (stamp)
            archives.push_back({recorded.name, static_cast<std::uint64_t>(file.size()), recorded.sequence, *stamp,
                                recorded.kind == BackupKind::BeforeRestore || recorded.name == name.toStdString()});
    }
    for (const std::string &archive : gone)
        record->remove(archive);

    if (!QDir().mkpath(QFileInfo(recordPath(folder)).absolutePath()))
        return Failure{WorldBackup::tr("Cannot create the folder %1, so no backup was deleted.")
                           .arg(QFileInfo(recordPath(folder)).absolutePath())};
    // Written before any archive goes, so that the new archive is the
    // application's even if what follows is cut short.
    if (const Result<Done> written =
            writeWholeFile(recordPath(folder), QByteArray::fromStdString(backupRecordText(*record)));
        !written)
        return Failure{WorldBackup::tr("Cannot write %1, so no backup was deleted: %2")
                           .arg(recordPath(folder), written.failure().reason)};
    bool deleted = false;
    for (const std::string &doomed : backupsToDelete(archives, limits)) {
        if (QFile::remove(folder + QLatin1Char('/') + QString::fromStdString(doomed))) {
            record->remove(doomed);
            deleted = true;
        }
    }
    // A record that still names a deleted archive is mended at the next
    // backup, as one deleted by hand is.
    if (deleted)
        (void)writeWholeFile(recordPath(folder), QByteArray::fromStdString(backupRecordText(*record)));
    return Done{};
}
