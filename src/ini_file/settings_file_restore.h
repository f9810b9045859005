#pragma once

#include <QDateTime>
#include <QString>

// Brings back a backup of a settings file: keeps the file as it is now as a
// backup (named for `now`), then puts the backup's bytes in its place (written
// beside it, then renamed). Gives the reason it failed, in words, or an empty
// text. Plain file work on native paths, for a worker thread.
QString restoreSettingsFile(const QString &filePath, const QString &backupPath, const QDateTime &now);
