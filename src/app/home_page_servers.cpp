// The home screen's control of running servers: the safe stop, the server's
// log, and one running server per install directory, whose world a restore
// holds alone.
#include "app/activity_history_dialog.h"
#include "app/home_page.h"
#include "hosting/remote_console_switch.h"
#include "app/server_console_window.h"
#include "app/server_log_view.h"
#include "app/server_running_dialog.h"
#include "app/stop_server_dialog.h"
#include "server/notifications.h"
#include "server/process_registry.h"
#include "platform/native_path.h"
#include "server/process_run.h"
#include "server/server_log_location.h"
#include "server/server_owner.h"
#include "platform/duration_text.h"

#include <QMessageBox>

// Needs an entry that is running and has a run object; for any other the request is dropped
// without a message.
void MyHomePage::_stopServer(int id)
{
    const ProcessRegistry::Entry *entry = _processes->entry(id);
    if (!entry || !entry->run || !entry->running)
        return;
    auto *dialog = new StopServerDialog(*_processes, id, _serverStopLimits, this);
    dialog->start();
}

// Does not ask whether the server still runs, so the log of an ended run opens too, as long as the
// registry has its entry. The view is given the entry's logStart along with the path.
void MyHomePage::_followServerLog(int id)
{
    const ProcessRegistry::Entry *entry = _processes->entry(id);
    if (!entry)
        return;
    const QString dir = QString::fromStdString(entry->installDir);
    auto *view = new ServerLogView(tr("ShooterGame.log: %1").arg(dir), nativePath(serverLogFilePath(entry->installDir)),
                                   entry->logStart, this);
    view->show();
}

void MyHomePage::_showServerHistory(int id)
{
    // The history is asked for by install directory, not by this one run. findChild gives null
    // when the registry has no Notifications child, and the dialog receives that as it is.
    if (const ProcessRegistry::Entry *entry = _processes->entry(id))
        (new ActivityHistoryDialog(_processes->history(), entry->installDir, this,
                                   _processes->findChild<Notifications *>(), _processes->ownerOf(entry->installDir)))
            ->show();
}

// The window belongs to the application's window: it stays when this screen is replaced.
void MyHomePage::_openServerConsole(int id)
{
    if (const ProcessRegistry::Entry *entry = _processes->entry(id))
        (new ServerConsoleWindow(*_processes, entry->installDir, window()))->show();
}

// What the server's row says of it: the owner outlives this screen.
void MyHomePage::_enableRemoteConsole(const std::string &installDir)
{
    ServerOwner &owner = _processes->owner(installDir);
    // The offer is withdrawn while the change is under way, so that it is not taken up twice. It
    // returns below if no port comes back.
    owner.offerRemoteConsole(false);
    enableRemoteConsoleIn(installDir, &owner, [&owner](std::optional<std::uint16_t> port, const QString &failure) {
        if (!port)
            owner.offerRemoteConsole();
        // Either outcome leaves a note with the owner: the port and where to find the admin
        // password, or else the failure's text.
        owner.note(tr("Remote console"),
                   port ? tr("RCON is enabled in GameUserSettings.ini on port %1. It takes effect when "
                             "the server starts next.")
                                  .arg(*port) +
                              QLatin1Char(' ') + adminPasswordWhereabouts()
                        : failure);
    });
}

// More than a query: when a server runs in the directory, the dialog about it is already open by
// the time this returns true, and the caller has only to stop what it was doing. The asked value
// tells that dialog which action was held up.
bool MyHomePage::_isServerRunningIn(const std::string &installDir, ServerRunningDialog::Asked asked)
{
    const ProcessRegistry::Entry *entry = _processes->runningServerIn(installDir);
    if (!entry)
        return false;
    _showServerRunning(*entry, asked);
    return true;
}

void MyHomePage::_showServerRunning(const ProcessRegistry::Entry &entry, ServerRunningDialog::Asked asked)
{
    // Only the id is kept for the buttons, not the entry, which may have changed or gone by the
    // time one is pressed. _stopServer and _followServerLog look it up again.
    const int id = entry.id;
    auto *dialog =
        new ServerRunningDialog(QString::fromStdString(entry.installDir), dateTimeText(entry.startedAt), asked, this);
    connect(dialog, &ServerRunningDialog::stopRequested, this, [this, id] { _stopServer(id); });
    connect(dialog, &ServerRunningDialog::followLogRequested, this, [this, id] { _followServerLog(id); });
    dialog->open();
}

// Turns a refusal into the dialog that fits it. A running server gets the one that offers to stop
// it or follow its log; other kinds get a plain notice with the refusal's reason.
void MyHomePage::_showRefusal(const WorkflowRefusal &refusal, ServerRunningDialog::Asked asked, const QString &title)
{
    if (refusal.kind == WorkflowRefusal::Kind::ServerRunning) {
        // If the registry no longer has the run, there is nothing to stop or follow, and no dialog
        // is shown.
        if (const ProcessRegistry::Entry *entry = _processes->entry(refusal.runningServer))
            _showServerRunning(*entry, asked);
        return;
    }
    // A busy world is shown as information and any other kind as a warning. The object name set
    // below tells the two notices apart.
    const bool worldBusy = refusal.kind == WorkflowRefusal::Kind::WorldBusy;
    auto *notice = new QMessageBox(worldBusy ? QMessageBox::Information : QMessageBox::Warning, title, refusal.reason,
                                   QMessageBox::Ok, this);
    notice->setObjectName(worldBusy ? QStringLiteral("worldBeingRestoredNotice")
                                    : QStringLiteral("installRefusedNotice"));
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->open();
}
