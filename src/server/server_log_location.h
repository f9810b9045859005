#pragma once

#include <string>

// The dedicated server's own log below its install directory, joined as the
// other server paths are: a directory ending in a backslash gives two in a row.
inline std::string serverLogFilePath(const std::string &installDir)
{
    return installDir + "\\ShooterGame\\Saved\\Logs\\ShooterGame.log";
}
