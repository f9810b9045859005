#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <string>

// One of the application's backups of a server's world.
struct WorldBackupInfo {
    // The archive's native path.
    QString path;
    // When it was made, in local time, as its name says.
    QDateTime made;
    qint64 size = 0;
    // The maps whose saves it holds: its top-level folders ("TheIsland_WP").
    QStringList maps;
};

// The backups of the world of the server in `installDir`, newest first: those
// the application recorded in the order they were made (a clock set back
// does not reorder them), then any other archive by the application's names
// (made by a version that kept no record), by the time in its name. Reads
// each archive's directory, so it belongs off the UI thread.
QList<WorldBackupInfo> worldBackupsOf(const std::string &installDir);
