/*
 * Runs one install at a time for a screen: checks whether it may start, stores the host's choices,
 * then hands the work to an InstallRunner and passes its signals on. Every end, refusals included,
 * goes through finish(), which resets the state, wipes the login and emits `finished` once. The
 * object can then be started again.
 */
#include "hosting/server_install.h"

#include "preferences/server_names.h"
#include "preferences/settings_service.h"
#include "server/process_registry.h"
#include "server/server_command_line.h"

#include <algorithm>

namespace {

// Overwritten before it is let go, so that no copy of it stays behind in the freed memory.
void forget(std::string &secret)
{
    std::fill(secret.begin(), secret.end(), '\0');
    secret.clear();
}

InstallFailure installFailure(InstallRunner::Failure runnerFailure)
{
    switch (runnerFailure) {
    case InstallRunner::Failure::Cancelled:
        return InstallFailure::Cancelled;
    case InstallRunner::Failure::SteamCmdNotFetched:
        return InstallFailure::SteamCmdNotFetched;
    case InstallRunner::Failure::Failed:
        // Leaves the switch for the general failure below, which also serves a value that no case
        // names.
        break;
    }
    return InstallFailure::Failed;
}

}  // namespace

// A child of the registry: the install outlives the screen that started it, as the runs it lists do.
ServerInstall::ServerInstall(ProcessRegistry &processes) : QObject(&processes), m_processes(processes) {}

ServerInstall::~ServerInstall() { forgetLogin(); }

// The first reason found wins: the folder in use, then the folder belonging to another stored
// server, then SteamCMD being busy. Nothing is changed, so it can also be asked before a start.
std::optional<WorkflowRefusal> ServerInstall::refusal(const SettingsService &settings, ServerId id,
                                                      const std::string &commandPath,
                                                      const std::string &appInstallDir) const
{
    if (std::optional<WorkflowRefusal> inUse =
            refusalInUse(m_processes, effectiveInstallDir(appInstallDir, commandPath)))
        return inUse;
    if (const std::optional<QString> taken = installDirTakenReason(settings, appInstallDir, id))
        return WorkflowRefusal{WorkflowRefusal::Kind::DirectoryTaken,
                               *taken + QLatin1Char(' ') +
                                   tr("Choose another one, or choose that server to update it.")};
    if (m_processes.isSteamCmdRunning())
        return WorkflowRefusal{WorkflowRefusal::Kind::SteamCmdBusy,
                               tr("SteamCMD is installing or updating a server now, and it takes one run at a time. "
                                  "Press Install Server again once it has finished.")};
    return std::nullopt;
}

void ServerInstall::start(PreferenceStore &store, ServerId id, const std::string &commandPath,
                          const InstallDialogValues &values)
{
    if (m_running)
        return;
    // Set before the refusal check, because finish() ignores calls while nothing runs and a
    // refusal would go unreported.
    m_running = true;
    SettingsService settings(store);
    if (const std::optional<WorkflowRefusal> refused = refusal(settings, id, commandPath, values.appInstallDir))
        return finish(FailureOf<InstallFailure>{InstallFailure::Refused, refused->reason});

    // Stored as typed; the two-factor code never is.
    settings.useAnonymousAccess(values.useAnonymousAccess);
    settings.commandPath(commandPath);
    settings.server(id).appInstallDir(values.appInstallDir);
    settings.loginId(values.loginId);
    // The answer may come after this object is gone, hence the QPointer. A password that could not
    // be stored is only reported; the install goes on with the one in `values`.
    settings.password(values.password, [install = QPointer<ServerInstall>(this)](bool stored) {
        if (!stored && install)
            emit install->passwordNotStored();
    });

    // Kept as a member so that finish() and the destructor can wipe it, whichever comes first.
    m_login = {values.useAnonymousAccess, values.loginId, values.password, values.twoFactorCode};
    auto *runner = new InstallRunner(
        InstallRequest{commandPath, values.appInstallDir, m_login, settings.downloadHost(), m_options}, m_processes);
    m_runner = runner;
    // Connected before start(), so that nothing the runner emits while starting is lost.
    connect(runner, &InstallRunner::lineAdded, this, &ServerInstall::lineAdded);
    connect(runner, &InstallRunner::outputArrived, this, &ServerInstall::outputArrived);
    connect(runner, &InstallRunner::progressChanged, this, &ServerInstall::progressChanged);
    connect(runner, &InstallRunner::finished, this, &ServerInstall::runnerFinished);
    runner->start();
}

void ServerInstall::cancel()
{
    // Does not finish the install itself: the end arrives through runnerFinished, as a Cancelled
    // failure if the runner reports it so.
    if (m_runner)
        m_runner->cancel();
}

void ServerInstall::runnerFinished(const InstallRunner::End &end)
{
    if (end)
        return finish(end.value());
    finish(FailureOf<InstallFailure>{installFailure(end.failure().kind), end.failure().reason});
}

void ServerInstall::finish(const InstallEnd &end)
{
    // Lets only the first end through, so `finished` is emitted once for each start.
    if (!m_running)
        return;
    m_running = false;
    m_runner = nullptr;
    forgetLogin();
    // Comes last, so a slot that calls start() again finds the old run cleared and its new login
    // is not wiped.
    emit finished(end);
}

void ServerInstall::forgetLogin()
{
    forget(m_login.loginId);
    forget(m_login.password);
    forget(m_login.twoFactorCode);
    m_login.anonymous = false;
}
