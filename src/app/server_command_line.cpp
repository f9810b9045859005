#include "app/server_command_line.h"

std::string effectiveInstallDir(const std::string &appInstallDir, const std::string &commandPath)
{
    return appInstallDir.empty() ? commandPath : appInstallDir;
}

CommandLine serverCommandLine(const std::string &installDir, std::int64_t maxPlayers, bool noBattlEye)
{
    CommandLine command{installDir + "\\ShooterGame\\Binaries\\Win64\\ArkAscendedServer.exe",
                        {"TheIsland_WP?listen?MaxPlayers=" + std::to_string(maxPlayers)}};
    if (noBattlEye)
        command.arguments.push_back("-NoBattlEye");
    return command;
}
