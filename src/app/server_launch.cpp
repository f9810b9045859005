#include "app/server_launch.h"

#include "app/command_runner.h"
#include "app/console_channel.h"
#include "app/world_backup_launch.h"
#include "preferences/settings_service.h"
#include "server/steamcmd_command_line.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>

ServerStartChoices serverStartChoices(const SettingsService &settings, ServerId id)
{
    const ServerSettings server = settings.server(id);
    return {server.serverMap(), server.maxPlayers(), server.maxPlayersChosen(), server.noBattlEye(),
            server.launchOptions()};
}

CommandLine serverCommandLine(const std::string &installDir, const ServerStartChoices &choices)
{
    return serverCommandLine(installDir, choices.map, choices.maxPlayers, choices.noBattlEye, choices.maxPlayersChosen,
                             choices.options);
}

ProcessRegistry::ServerLaunch composeServerLaunch(const std::string &installDir, const std::string &commandPath,
                                                  const ServerStartChoices &choices, const SettingsService *settings,
                                                  ConsoleChannel *console, const ServerStop::Limits &saveLimits)
{
    ProcessRegistry::ServerLaunch launch;
    // A restart writes into the same console, which outlives the screens; why
    // a restart failed is the server's state to tell.
    launch.start = [command = serverCommandLine(installDir, choices),
                    console = QPointer<ConsoleChannel>(console)]() -> ProcessRun * {
        if (!console)
            return nullptr;
        return runToConsole(command, console, console, [](const std::optional<QString> &) {});
    };
    launch.startedWith = (choices.noBattlEye ? QCoreApplication::translate("ServerLaunch", "%1, %2 players, BattlEye off")
                                             : QCoreApplication::translate("ServerLaunch", "%1, %2 players, BattlEye on"))
                             .arg(QString::fromStdString(choices.map))
                             .arg(choices.maxPlayers);
    launch.steamCmdDirectory = steamCmdDirectory(commandPath);
    // The dedicated server's public branch needs no account, so an update that
    // nobody watches never waits for a password or a Steam Guard code.
    SteamLogin anonymous;
    anonymous.anonymous = true;
    const CommandLine update =
        steamCmdInstallCommandLine(steamCmdExecutable(steamCmdDirectory(commandPath)), installDir, anonymous);
    launch.update = [update, console = QPointer<ConsoleChannel>(console)]() -> ProcessRun * {
        if (!console)
            return nullptr;
        return runToConsole(
            update, console, console, [](const std::optional<QString> &) {}, ProcessOutput::Terminal);
    };
    if (!settings)
        return launch;
    launch.restartAfterCrash = settings->restartAfterCrash();
    // Numbers put into the store by hand stay within what the settings screen offers.
    CrashRestartLimits crashRestarts;
    crashRestarts.maxRestarts = static_cast<int>(std::clamp<std::int64_t>(settings->crashRestartLimit(), 1, 20));
    crashRestarts.window =
        std::chrono::minutes(std::clamp<std::int64_t>(settings->crashRestartWindowMinutes(), 5, 1440));
    launch.crashRestartLimits = crashRestarts;
    launch.updateCheckInterval =
        std::chrono::minutes(std::clamp<std::int64_t>(settings->updateCheckMinutes(), 10, 1440));
    // A build is installed by itself only once a check has found it.
    launch.checkForUpdates = settings->checkForUpdates() || settings->automaticUpdates();
    launch.restartTimes = settings->restartTimes();
    launch.automaticUpdates = settings->automaticUpdates();
    addWorldBackups(launch, *settings, saveLimits);
    return launch;
}
