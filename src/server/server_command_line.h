#pragma once

#include "server/server_launch_options.h"

#include <cstdint>
#include <string>
#include <vector>

// A child process to start: the executable's Windows path and its arguments.
struct CommandLine {
    std::string executable;
    std::vector<std::string> arguments;

    bool operator==(const CommandLine &) const = default;
};

// The install directory that the server operations use: the stored one, or the
// SteamCMD directory when none was given.
std::string effectiveInstallDir(const std::string &appInstallDir, const std::string &commandPath);

// The dedicated server's executable below `installDir`.
std::string serverExecutable(const std::string &installDir);

// The dedicated server on `map` (a valid map name), started from `installDir`.
// A player limit the host chose (`maxPlayersChosen`) is also given as
// -WinLiveMaxPlayers, which the server honours for its session where it
// ignores ?MaxPlayers (its session limit is 70 otherwise). The `options` the
// host chose follow, a game port among the URL options and the rest after
// the existing arguments; a cluster id or folder that is not valid is left out.
CommandLine serverCommandLine(const std::string &installDir, const std::string &map, std::int64_t maxPlayers,
                              bool noBattlEye, bool maxPlayersChosen = false, const ServerLaunchOptions &options = {});
