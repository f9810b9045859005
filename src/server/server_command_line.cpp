#include "server/server_command_line.h"

std::string effectiveInstallDir(const std::string &appInstallDir, const std::string &commandPath)
{
    return appInstallDir.empty() ? commandPath : appInstallDir;
}

std::string serverExecutable(const std::string &installDir)
{
    return installDir + "\\ShooterGame\\Binaries\\Win64\\ArkAscendedServer.exe";
}

CommandLine serverCommandLine(const std::string &installDir, const std::string &map, std::int64_t maxPlayers,
                              bool noBattlEye, bool maxPlayersChosen)
{
    CommandLine command{serverExecutable(installDir), {map + "?listen?MaxPlayers=" + std::to_string(maxPlayers)}};
    if (noBattlEye)
        command.arguments.push_back("-NoBattlEye");
    if (maxPlayersChosen)
        command.arguments.push_back("-WinLiveMaxPlayers=" + std::to_string(maxPlayers));
    return command;
}
