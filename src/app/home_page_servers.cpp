// The home screen's control of running servers: the safe stop.
#include "app/home_page.h"
#include "app/stop_server_dialog.h"
#include "server/process_registry.h"
#include "server/process_run.h"

void MyHomePage::_stopServer(int id)
{
    const ProcessRegistry::Entry *entry = _processes->entry(id);
    if (!entry || !entry->run || !entry->running)
        return;
    auto *dialog = new StopServerDialog(*entry->run, entry->installDir, _serverStopLimits, this);
    dialog->start();
}
