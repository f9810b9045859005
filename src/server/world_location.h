#pragma once

#include <string>

// Where the game keeps its world below the install directory: a folder per
// map with the map's .ark file and the players' and tribes' files.
inline std::string savedArksPath(const std::string &installDir)
{
    return installDir + "\\ShooterGame\\Saved\\SavedArks";
}

// Where the world's backups go: beside the world, on the same disk, so that a
// restore moves folders instead of copying them.
inline std::string worldBackupsPath(const std::string &installDir)
{
    return installDir + "\\ShooterGame\\Saved\\SavedArksBackups";
}
