/*
 * Turns a request to run a server into a process that the registry follows. The checks come first
 * and end the start early; after them a missing settings file is written, the process is started,
 * and its run is handed to the registry with what later restarts and updates need. The refusal
 * check can be asked on its own beforehand, and is made again at the start.
 */
#include "hosting/server_start.h"

#include "hosting/command_runner.h"
#include "console/console_channel.h"
#include "hosting/server_launch.h"
#include "hosting/seed_rcon_port.h"
#include "preferences/server_names.h"
#include "preferences/settings_service.h"
#include "server/process_registry.h"
#include "server/server_owner.h"
#include "platform/native_path.h"
#include "server/server_command_line.h"
#include "server/steamcmd_command_line.h"

#include <QFileInfo>

ServerStart::ServerStart(ProcessRegistry &processes, ConsoleChannel *console, QObject *parent)
    : QObject(parent), m_processes(processes), m_console(console)
{
}

std::optional<WorkflowRefusal> ServerStart::refusal(const std::string &installDir) const
{
    return refusalInUse(m_processes, installDir);
}

void ServerStart::start(const ServerStartRequest &request, const SettingsService *settings, ServerId id)
{
    // A server may have been started, or a restore begun, since the caller last looked.
    if (const std::optional<WorkflowRefusal> refused = refusal(request.installDir)) {
        emit finished(FailureOf<Failure>{Failure::Refused, refused->reason});
        return;
    }
    // The launch settings as they are now: the settings and game settings
    // screens may have changed them since the caller read its own.
    const ServerStartChoices choices = settings ? serverStartChoices(*settings, id) : ServerStartChoices{};
    const std::string &installDir = request.installDir;
    emit lineAdded(tr("Run Server."));
    emit lineAdded(tr("Application Directory: ") + QString::fromStdString(installDir));
    emit lineAdded(tr("app id: ") + QLatin1String(dedicatedServerAppId));
    // Said in words and before anything is written there, not as the system's "file not found".
    const std::string server = serverExecutable(installDir);
    // A folder of that name does not count as the server, which is why this asks for a file and
    // not just for existence.
    if (!QFileInfo(nativePath(server)).isFile()) {
        const QString why = tr("No server is installed in this directory: %1 is not there. Install the server first "
                               "(Install Server).")
                                .arg(QString::fromStdString(server));
        emit lineAdded(tr("Error: ") + why);
        emit finished(FailureOf<Failure>{Failure::NotInstalled, why});
        return;
    }
    // This has to come before the process starts, as a server that finds no file makes its own,
    // without the remote console. Without settings there are no other ports to keep clear of.
    const std::optional<QString> seeded =
        seedMissingServerSettings(installDir, settings ? hostPortsBesides(*settings, id) : HostPorts{});

    ProcessRun *run =
        runToConsole(serverCommandLine(installDir, choices), m_console, this, [this](const Result<Done> &ended) {
            if (!ended)
                emit lineAdded(tr("Error: ") + ended.failure().reason);
            emit finished(ended ? End(Done{}) : End(FailureOf<Failure>{Failure::NotStarted, ended.failure().reason}));
        });
    // Composed from the same choices as the run above, so that a restart repeats its command line
    // even if the settings have changed since.
    ProcessRegistry::ServerLaunch launch =
        composeServerLaunch(installDir, request.commandPath, choices, settings, id, m_console, request.saveLimits);
    if (settings)
        launch.name = shownServerName(*settings, id);
    // The run is added before the owner is asked for, so that the note below goes to the owner
    // that follows it.
    m_processes.addServer(run, installDir, std::move(launch));
    if (seeded)
        m_processes.owner(installDir).note(tr("Remote console"), *seeded);
}
