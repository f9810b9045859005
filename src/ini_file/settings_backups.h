#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

// The backups of a settings file: copies of the file as it was before a save
// replaced it, in a "backups" folder beside it, each named after the file and
// the time it was taken ("GameUserSettings-20261214-093005-120.ini"). Only the
// newest kKeptBackups are kept, and old ones go while all of them together
// would take more than kMaxTotalBytes; the newest one always stays.
//
// Plain file work on native paths, safe to call from a worker thread.
namespace SettingsBackups {

inline constexpr int kKeptBackups = 20;
// Far above twenty copies of a real server file (tens of kB, a few MB with many
// mods), low enough that backups never fill a disk.
inline constexpr qint64 kMaxTotalBytes = 200LL * 1024 * 1024;

struct Backup {
    QString path;
    QDateTime takenAt;
    qint64 size = 0;
};

QString folderOf(const QString &filePath);

// Copies the file at `filePath`, when there is one, into its backups folder
// (created when missing) and trims the old backups. Gives the reason, in words,
// when the copy could not be made, else an empty text. The backup is named for `now`.
QString backUp(const QString &filePath, const QDateTime &now);

// The file's backups, newest first.
QList<Backup> list(const QString &filePath);

}  // namespace SettingsBackups
