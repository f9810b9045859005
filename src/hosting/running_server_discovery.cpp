#include "hosting/running_server_discovery.h"

#include "console/console_channel.h"
#include "hosting/server_launch.h"
#include "platform/native_path.h"
#include "platform/running_images.h"
#include "preferences/server_names.h"
#include "preferences/settings_service.h"
#include "preferences/shared_preference_store.h"
#include "server/process_registry.h"
#include "server/process_run.h"
#include "server/server_owner.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

// Follows the found `run` in `processes` with `launch`.
void follow(ProcessRun &run, const std::string &installDir, ProcessRegistry &processes,
            ProcessRegistry::ServerLaunch launch)
{
    const int entry = processes.addServer(&run, installDir, std::move(launch));
    processes.describe(entry,
                       QCoreApplication::translate("RunningServerDiscovery", "found running when Harbrix started"));
}

// Adopts every process that runs the server of `installDir`, launched as server `id` is.
int followServerRunningIn(const std::string &installDir, ServerId id, ProcessRegistry &processes,
                          const SettingsService &settings, ConsoleChannel *console,
                          const ServerStop::Limits &stopLimits)
{
    const std::string commandPath = settings.commandPath();
    // Its arguments are not known; a restart starts it with what the settings say now.
    const CommandLine command{serverExecutable(installDir), {}};
    int found = 0;
    for (const qint64 processId : processesRunning(nativePath(command.executable))) {
        std::unique_ptr<ProcessRun> adopted = ProcessRun::adopt(processId, command, processes.clock());
        if (!adopted)
            continue;
        ProcessRun *run = adopted.release();
        // Deleted once it has ended, as a started run is, or with the registry,
        // which lets go of the process without ending it.
        run->setParent(&processes);
        QObject::connect(run, &ProcessRun::ended, run, &QObject::deleteLater);
        ServerOwner &owner = processes.owner(installDir);
        ProcessRegistry::ServerLaunch launch = composeServerLaunch(
            installDir, commandPath, serverStartChoices(settings, id), &settings, id, console, stopLimits);
        launch.name = shownServerName(settings, id);
        ++found;
        if (!owner.isWorldHeld()) {
            owner.note(
                QCoreApplication::translate("RunningServerDiscovery", "Found running"),
                QCoreApplication::translate("RunningServerDiscovery", "Process %1 ran the server when Harbrix started.")
                    .arg(processId),
                false);
            follow(*run, installDir, processes, std::move(launch));
            continue;
        }
        // Following it arms its crash restarts, schedule and backups, which a
        // restore that holds the world must not meet: they wait for its end.
        owner.note(QCoreApplication::translate("RunningServerDiscovery", "Found running"),
                   QCoreApplication::translate("RunningServerDiscovery",
                                               "Process %1 ran the server when Harbrix started, while its world was "
                                               "being restored: it is followed once the restore has ended.")
                       .arg(processId));
        QObject::connect(
            &owner, &ServerOwner::worldHoldChanged, run,
            [run, installDir, &processes, launch = std::move(launch)](bool held) {
                if (!held && run->isRunning())
                    follow(*run, installDir, processes, launch);
            },
            Qt::SingleShotConnection);
    }
    return found;
}

}  // namespace

void followRunningServers(ProcessRegistry &processes, ConsoleChannel &console, const ServerStop::Limits &stopLimits)
{
    SharedPreferenceStore::instance().obtain(
        &processes, [&processes, console = QPointer<ConsoleChannel>(&console), stopLimits](PreferenceStore *store) {
            if (store)
                followServersRunningNow(processes, SettingsService(*store), console, stopLimits);
        });
}

int followServersRunningNow(ProcessRegistry &processes, const SettingsService &settings, ConsoleChannel *console,
                            const ServerStop::Limits &stopLimits)
{
    int found = 0;
    for (const ServerId id : settings.serverIds()) {
        const std::string installDir = effectiveInstallDir(settings.server(id).appInstallDir(), settings.commandPath());
        // A server started from a screen before the store had loaded is this
        // run's already; so is one found for an earlier stored server that
        // names the same folder, which launches it.
        if (installDir.empty() || processes.runningServerIn(installDir))
            continue;
        found += followServerRunningIn(installDir, id, processes, settings, console, stopLimits);
    }
    return found;
}
