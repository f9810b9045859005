// The home screen's list of the host's servers: which one its actions are
// for, and the adding and removing of servers.
#include "app/add_server_dialog.h"
#include "app/home_page.h"
#include "app/server_chooser.h"
#include "hosting/router_forwards.h"
#include "hosting/session_name.h"
#include "preferences/server_names.h"
#include "server/process_registry.h"
#include "server/server_command_line.h"

#include <QMessageBox>
#include <QPushButton>

// Needs _settingsService to be set; callers test it first.
void MyHomePage::_showServerList() { _serverChooser->showServers(*_settingsService, _serverId); }

// The choice is recorded before the settings are loaded, and the list and the screen are redrawn
// last, so that they show the new server's values.
void MyHomePage::_chooseServer(ServerId id)
{
    if (!_settingsService)
        return;
    _settingsService->chosenServer(id);
    _loadSettings();
    _showServerList();
    _redraw();
}

void MyHomePage::_showAddServerDialog()
{
    if (!_settingsService)
        return;
    auto *dialog = new AddServerDialog(*_settingsService, this);
    connect(dialog, &AddServerDialog::confirmed, this, &MyHomePage::_addServer);
    dialog->open();
}

// Creates the server, joins it to a cluster if asked, and then chooses it. The order matters at
// the end: _runSteamCMD installs whichever server is chosen, so _chooseServer has to come before
// it.
void MyHomePage::_addServer(const NewServerValues &values)
{
    if (!_settingsService)
        return;
    const ServerId id = _settingsService->addServer(values.installDir);
    ServerSettings server = _settingsService->server(id);
    server.name(values.name);
    // clusterOf names an existing server whose cluster the new one joins. The restarts are
    // staggered only after the join, when the new server belongs to that cluster.
    if (values.clusterOf) {
        server.clusterEnabled(true);
        server.joinClusterOf(_settingsService->server(*values.clusterOf));
        _settingsService->staggerRestartsInCluster(id);
    }
    _appendConsoleLine(tr("Added %1 in %2.").arg(serverName(server), QString::fromStdString(values.installDir)));
    // An empty session name means that none was given, and nothing is written.
    if (!values.sessionName.empty())
        _writeSessionName(id, values.installDir, values.sessionName);
    _chooseServer(id);
    // A new server is installed next, with the install dialog that names its directory.
    if (!values.installed)
        _runSteamCMD();
}

void MyHomePage::_writeSessionName(ServerId id, const std::string &installDir, const std::string &name)
{
    const QString shown = QString::fromStdString(name);
    // The result comes through a callback, and success and failure both end as a console line.
    // Passing this as the context ties the callback to the screen.
    writeSessionName(
        installDir, hostPortsBesides(*_settingsService, id), name, this, [this, shown](const Result<Done> &written) {
            if (!written)
                return _appendConsoleLine(
                    tr("The session name \"%1\" could not be written: %2").arg(shown, written.failure().reason));
            _appendConsoleLine(tr("Players find the server as \"%1\".").arg(shown));
            // Tested again because the callback may run later, and _showServerList dereferences
            // the settings.
            if (_settingsService)
                _showServerList();
        });
}

// Judged by directory, not by server id: a server running in the chosen server's folder counts,
// whichever entry started it, and so does an install into that folder.
bool MyHomePage::_isChosenServerInUse() const
{
    const std::string installDir = effectiveInstallDir(_appInstallDir, _commandPath);
    return _processes->runningServerIn(installDir) || _isChosenServerInstalling();
}

// The first server cannot be removed, which is why it can serve as the choice to fall back on
// after another is removed.
void MyHomePage::_confirmRemoveServer()
{
    if (!_settingsService || _serverId == firstServerId || _isChosenServerInUse())
        return;
    // Kept by value, since _serverId may change while the question is open.
    const ServerId id = _serverId;
    const QString name = serverName(_settingsService->server(id));
    auto *question = new QMessageBox(QMessageBox::Warning, tr("Remove Server"), tr("Remove %1 from Harbrix?").arg(name),
                                     QMessageBox::NoButton, this);
    question->setObjectName(QStringLiteral("removeServerConfirmation"));
    question->setAttribute(Qt::WA_DeleteOnClose);
    question->setInformativeText(tr("Harbrix forgets its settings. Its files, its world and its backups stay in %1.")
                                     .arg(QString::fromStdString(effectiveInstallDir(_appInstallDir, _commandPath))));
    QPushButton *remove = question->addButton(tr("Remove"), QMessageBox::DestructiveRole);
    // Cancel is the default button, so Return does not remove the server.
    question->setDefaultButton(question->addButton(tr("Cancel"), QMessageBox::RejectRole));
    // Acts only if the server asked about is still the chosen one: when the question names server
    // B and server C has been chosen since, the click removes nothing.
    connect(remove, &QPushButton::clicked, this, [this, id] {
        // The server may have been started while the question was open.
        if (!_settingsService || _serverId != id || _isChosenServerInUse())
            return;
        // The router forwards Harbrix made for it would otherwise stay open with nobody to remove them.
        removeRouterForwards(parseRouterForwards(_settingsService->server(id).routerForwards()));
        // Comes after the forwards are read, because they are part of the settings forgotten here.
        _settingsService->removeServer(id);
        _chooseServer(firstServerId);
    });
    question->open();
}
