#include "server/server_command_line.h"

namespace {

// "-name=value" or "?Name=value", appended piece by piece: GCC 12 warns falsely about a literal + a temporary string.
std::string joined(const char *name, const std::string &value)
{
    std::string argument = name;
    argument += value;
    return argument;
}

void addLaunchOptions(std::vector<std::string> &arguments, const ServerLaunchOptions &options)
{
    if (!options.mods.empty())
        arguments.push_back(joined("-mods=", modIdsText(options.mods)));
    if (!options.passiveMods.empty())
        arguments.push_back(joined("-passivemods=", modIdsText(options.passiveMods)));
    if (!clusterIdProblem(options.clusterId)) {
        arguments.push_back(joined("-clusterid=", options.clusterId));
        if (!options.clusterFolder.empty() && !clusterFolderProblem(options.clusterFolder))
            arguments.push_back(joined("-ClusterDirOverride=", options.clusterFolder));
    }
    if (options.allPlatforms)
        arguments.push_back("-ServerPlatform=ALL");
}

}  // namespace

std::string effectiveInstallDir(const std::string &appInstallDir, const std::string &commandPath)
{
    return appInstallDir.empty() ? commandPath : appInstallDir;
}

std::string serverExecutable(const std::string &installDir)
{
    return installDir + "\\ShooterGame\\Binaries\\Win64\\ArkAscendedServer.exe";
}

CommandLine serverCommandLine(const std::string &installDir, const std::string &map, std::int64_t maxPlayers,
                              bool noBattlEye, bool maxPlayersChosen, const ServerLaunchOptions &options)
{
    CommandLine command{serverExecutable(installDir), {map + "?listen?MaxPlayers=" + std::to_string(maxPlayers)}};
    if (options.gamePort)
        command.arguments.front() += joined("?Port=", std::to_string(*options.gamePort));
    if (noBattlEye)
        command.arguments.push_back("-NoBattlEye");
    if (maxPlayersChosen)
        command.arguments.push_back("-WinLiveMaxPlayers=" + std::to_string(maxPlayers));
    addLaunchOptions(command.arguments, options);
    return command;
}
