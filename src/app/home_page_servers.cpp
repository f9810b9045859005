// The home screen's control of running servers: the safe stop and the server's log.
#include "app/home_page.h"
#include "app/server_log_view.h"
#include "app/stop_server_dialog.h"
#include "server/process_registry.h"
#include "platform/native_path.h"
#include "server/process_run.h"
#include "server/server_log_location.h"

void MyHomePage::_stopServer(int id)
{
    const ProcessRegistry::Entry *entry = _processes->entry(id);
    if (!entry || !entry->run || !entry->running)
        return;
    auto *dialog = new StopServerDialog(*entry->run, entry->installDir, _serverStopLimits, this);
    dialog->start();
}

void MyHomePage::_followServerLog(int id)
{
    const ProcessRegistry::Entry *entry = _processes->entry(id);
    if (!entry)
        return;
    const QString dir = QString::fromStdString(entry->installDir);
    auto *view = new ServerLogView(QStringLiteral("ShooterGame.log: %1").arg(dir),
                                   nativePath(serverLogFilePath(entry->installDir)), entry->logStart, this);
    view->show();
}
