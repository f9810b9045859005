/*
 * Replaces a settings file with a backup's bytes in the order read, keep the present file, write,
 * and ends at the first step that fails with its reason in words.
 */
#include "ini_file/settings_file_restore.h"

#include "ini_file/settings_backups.h"
#include "platform/file_writing.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>

QString restoreSettingsFile(const QString &filePath, const QString &backupPath, const QDateTime &now)
{
    // The words were the game settings screen's first, and keep its translations.
    QFile backup(backupPath);
    errno = 0;
    if (!backup.open(QIODevice::ReadOnly))
        return QCoreApplication::translate("GameSettingsPage", "the backup cannot be read: ") +
               fileFailureReason(backup, errno);
    // Must come before the present file is kept: that step trims old backups and may delete the
    // very one being restored.
    const QByteArray bytes = backup.readAll();
    const QString kept = SettingsBackups::backUp(filePath, now);
    if (!kept.isEmpty())
        return QCoreApplication::translate("GameSettingsPage", "the file as it is now cannot be kept as a backup: ") +
               kept;
    if (const Result<Done> written = writeWholeFile(filePath, bytes); !written)
        return QCoreApplication::translate("GameSettingsPage", "the file cannot be written: ") +
               written.failure().reason;
    return {};
}
