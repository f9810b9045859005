/*
 * Opens the connection check for a server, given either its id or the id of a run in the process
 * registry. A run is first resolved to a saved server, and then both paths share one dialog.
 */
#include "app/connection_check_dialog.h"
#include "app/home_page.h"

#include "hosting/connection_check.h"
#include "server/process_registry.h"
#include "server/server_command_line.h"

void MyHomePage::_checkConnectionOfRun(int id)
{
    const ProcessRegistry::Entry *entry = _processes->entry(id);
    if (!entry || !_settingsService)
        return;
    // The run is matched by effective install directory: the first saved server with the same one
    // is checked, and without a match nothing opens.
    for (const ServerId server : _settingsService->serverIds()) {
        if (effectiveInstallDir(_settingsService->server(server).appInstallDir(), _settingsService->commandPath()) ==
            entry->installDir)
            return _checkConnection(server);
    }
}

void MyHomePage::_checkConnection(ServerId id)
{
    if (!_settingsService)
        return;
    // Under the registry, which outlives this screen: a fix under way ends and is remembered.
    ConnectionCheck::Means means = _connectionCheckMeans.value_or(
        ConnectionCheck::Means{std::shared_ptr<WindowsFirewall>(makeWindowsFirewall()), {}});
    auto *check = new ConnectionCheck(*_processes, _settingsService->store(), id, std::move(means), _processes);
    auto *dialog = new ConnectionCheckDialog(*check, this);
    connect(dialog, &ConnectionCheckDialog::installServerRequested, this, [this, id] {
        // _runSteamCMD installs the chosen server, so the checked one has to be chosen first.
        if (_serverId != id)
            _chooseServer(id);
        _runSteamCMD();
    });
    dialog->show();
}
