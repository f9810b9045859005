#pragma once

#include "server/server_command_line.h"

#include <string>

// The Steam application of the ARK: Survival Ascended dedicated server.
inline constexpr const char *dedicatedServerAppId = "2430930";

// The SteamCMD directory for a "Command Path" text: the text with a backslash
// appended unless it already ends in one (so the empty text gives "\").
std::string steamCmdDirectory(const std::string &commandPathText);

std::string steamCmdExecutable(const std::string &directory);
std::string steamCmdArchive(const std::string &directory);

// Where Valve publishes the SteamCMD archive for Windows, on `host` (which may carry a port).
std::string steamCmdDownloadUrl(const std::string &host);

// How SteamCMD logs in: anonymously, or with an account. The two-factor code is
// passed even when empty, as an empty argument.
struct SteamLogin {
    bool anonymous = false;
    std::string loginId;
    std::string password;
    std::string twoFactorCode;
};

// SteamCMD's cache of the applications' information in its directory: a stale
// one hides new builds from app_info_print.
std::string steamCmdAppInfoCache(const std::string &directory);

// SteamCMD printing what Steam says of the dedicated server now (anonymously: the
// public branch needs no account). It is asked twice in the one run: its first
// answer after the cache is renewed is often empty or cut, the second whole.
CommandLine steamCmdAppInfoCommandLine(const std::string &executable);

// SteamCMD installing or updating the dedicated server into `installDir`, validated.
CommandLine steamCmdInstallCommandLine(const std::string &executable, const std::string &installDir,
                                       const SteamLogin &login);
