#include "hosting/server_launch.h"

#include "hosting/command_runner.h"
#include "console/console_channel.h"
#include "hosting/remote_console_port.h"
#include "hosting/remote_console_switch.h"
#include "hosting/world_backup_launch.h"
#include "ini_file/game_settings_location.h"
#include "hosting/seed_rcon_port.h"
#include "hosting/seed_settings.h"
#include "platform/native_path.h"
#include "preferences/settings_service.h"
#include "server/process_run.h"
#include "server/server_command_line.h"
#include "server/server_owner.h"
#include "server/steamcmd_command_line.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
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
                                                  ServerId id, ConsoleChannel *console,
                                                  const ServerStop::Limits &saveLimits)
{
    ProcessRegistry::ServerLaunch launch;
    // A restart writes into the same console, which outlives the screens; why
    // a restart failed is the server's state to tell.
    launch.start = [command = serverCommandLine(installDir, choices),
                    console = QPointer<ConsoleChannel>(console)]() -> ProcessRun * {
        if (!console)
            return nullptr;
        return runToConsole(command, console, console, [](const Result<Done> &) {});
    };
    launch.startedWith =
        (choices.noBattlEye ? QCoreApplication::translate("ServerLaunch", "%1, %2 players, BattlEye off")
                            : QCoreApplication::translate("ServerLaunch", "%1, %2 players, BattlEye on"))
            .arg(QString::fromStdString(choices.map))
            .arg(choices.maxPlayers);
    launch.started = [](ServerOwner &owner, ProcessRun &run) { offerRemoteConsoleUnlessUsable(owner, run); };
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
            update, console, console, [](const Result<Done> &) {}, ProcessOutput::Terminal);
    };
    if (!settings)
        return launch;
    const ServerScheduleSettings schedule = settings->schedule(id);
    launch.restartAfterCrash = schedule.restartAfterCrash();
    // Numbers put into the store by hand stay within what the settings screen offers.
    CrashRestartLimits crashRestarts;
    crashRestarts.maxRestarts = static_cast<int>(std::clamp<std::int64_t>(schedule.crashRestartLimit(), 1, 20));
    crashRestarts.window =
        std::chrono::minutes(std::clamp<std::int64_t>(schedule.crashRestartWindowMinutes(), 5, 1440));
    launch.crashRestartLimits = crashRestarts;
    launch.updateCheckInterval =
        std::chrono::minutes(std::clamp<std::int64_t>(schedule.updateCheckMinutes(), 10, 1440));
    // A build is installed by itself only once a check has found it.
    launch.checkForUpdates = schedule.checkForUpdates() || schedule.automaticUpdates();
    launch.restartTimes = schedule.restartTimes();
    launch.automaticUpdates = schedule.automaticUpdates();
    addWorldBackups(launch, *settings, saveLimits, id);
    return launch;
}

std::optional<QString> seedMissingServerSettings(const std::string &installDir, const HostPorts &ports)
{
    // A directory that holds no server yet is left as it is: the start then says that no server is there.
    if (!QFileInfo::exists(nativePath(serverExecutable(installDir))))
        return std::nullopt;
    const std::string folder = serverConfigFolderPath(installDir);
    const QString file = nativePath(serverSettingsFilePath(folder));
    if (QFileInfo::exists(file))
        return std::nullopt;
    const Result<Done> written =
        QDir().mkpath(nativePath(folder))
            ? writeSeededServerSettings(file, seedRconPort(ports))
            : Failure{QCoreApplication::translate("ServerLaunch", "the folder \"%1\" could not be created")
                          .arg(QDir::toNativeSeparators(nativePath(folder)))};
    if (!written)
        return QCoreApplication::translate("ServerLaunch",
                                           "GameUserSettings.ini could not be written before the start (%1): the "
                                           "server makes its own, without the remote console.")
            .arg(written.failure().reason);
    return QCoreApplication::translate("ServerLaunch",
                                       "GameUserSettings.ini was written from the application's copy with the "
                                       "remote console (RCON) on, so that Stop can save the world first.") +
           QLatin1Char(' ') + adminPasswordWhereabouts();
}

void offerRemoteConsoleUnlessUsable(ServerOwner &owner, ProcessRun &run)
{
    // Answered on the event loop, after the owner has begun to follow `run`; nothing once `run` or
    // its owner is gone (the registry may go before a run it no longer follows).
    readRemoteConsoleSettings(
        owner.installDir(), &run,
        [owner = QPointer<ServerOwner>(&owner), run = &run](const std::optional<RconSettings> &settings) {
            // An unreadable file is the stop's to explain.
            if (!owner || !settings || settings->usable() || !run->isRunning())
                return;
            QString problem = QCoreApplication::translate("RconSettings", settings->problem.c_str());
            if (!settings->problemValue.empty())
                problem = problem.arg(QString::fromStdString(settings->problemValue));
            owner->note(QCoreApplication::translate("ServerLaunch", "Remote console"),
                        QCoreApplication::translate("ServerLaunch", "%1 A stop can only end this run by force, "
                                                                    "losing what was played since its last autosave.")
                            .arg(problem));
            owner->offerRemoteConsole();
        });
}
