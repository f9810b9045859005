#pragma once

#include "platform/failure.h"

#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <vector>

// A file of a server's world, to go into a backup.
struct WorldFile {
    // Where it is read from: a path through the links in the world, as walked.
    QString path;
    // As it stands in the archive, below SavedArks: "TheIsland_WP/TheIsland_WP.ark".
    QString name;
    qint64 size = 0;
};

struct WorldFiles {
    std::vector<WorldFile> files;
    // What the world holds that is not its data, each in words: a link to a
    // file outside the world, a pipe, a socket or a device.
    QStringList leftOut;
};

// Every file of the world at `savedArks`. A link to a folder (a map moved to
// another disk) is followed as the folder it leads to, unless it leads back
// into a folder around it; a link whose target is missing fails the whole.
// A link to a file is read as that file only while the file lies within the
// world's folders; anything but a regular file is left out, never opened.
// Or why the world cannot be backed up whole: a backup of part of a world
// would restore a world with a map missing.
Result<WorldFiles> worldFilesIn(const QString &savedArks);

// Whether `info` is a symbolic link or, on Windows, a junction: what a host
// makes to keep a world on another disk. A shortcut (.lnk) is a plain file.
bool isLink(const QFileInfo &info);
