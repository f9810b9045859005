// The home screen's side of a server install: the install dialog, and the
// install it starts, cancels and shows in its console.
#include "app/home_page.h"
#include "app/install_dialog.h"
#include "app/install_progress_view.h"
#include "hosting/server_install.h"
#include "preferences/server_names.h"
#include "preferences/settings_service.h"
#include "preferences/shared_preference_store.h"
#include "server/server_command_line.h"

#include <QMessageBox>
#include <QPushButton>

void MyHomePage::_runSteamCMD()
{
    SharedPreferenceStore::instance().obtain(this, [this](PreferenceStore *store) {
        if (!store)
            return;
        const SettingsService settings(*store);
        _commandPathText = settings.commandPath();
        _showInstallDialog(settings.server(_serverId).appInstallDir(), settings.loginId(), settings.password(), *store,
                           settings.useAnonymousAccess());
    });
}

void MyHomePage::_showInstallDialog(const std::string &appInstallDir, const std::string &loginId,
                                    const std::string &password, PreferenceStore &store, bool useAnonymousAccess)
{
    auto *dialog =
        new InstallDialog(_commandPathText, {appInstallDir, loginId, password, "", useAnonymousAccess}, this);
    connect(dialog, &InstallDialog::commandPathEdited, this,
            [this](const std::string &text) { _commandPathText = text; });
    connect(dialog, &InstallDialog::cancelled, this, [this] {
        _isConsoleVisible = false;
        _redraw();
    });
    connect(dialog, &InstallDialog::confirmed, this,
            [this, &store](const InstallDialogValues &values) { _confirmInstall(store, values); });
    dialog->open();
}

void MyHomePage::_confirmInstall(PreferenceStore &store, const InstallDialogValues &values)
{
    if (const std::optional<WorkflowRefusal> refused =
            _install->refusal(SettingsService(store), _serverId, _commandPathText, values.appInstallDir))
        return _showRefusal(*refused, ServerRunningDialog::Asked::InstallServer, tr("Install Server"));
    _isConsoleVisible = true;
    _isInstalling = true;
    _isInstallCancelled = false;
    _commandPath = _commandPathText;
    _appInstallDir = values.appInstallDir;
    _installingDir = effectiveInstallDir(_appInstallDir, _commandPath);
    _installProgress->begin(serverName(SettingsService(store).server(_serverId)));
    _redraw();

    _install->start(store, _serverId, _commandPathText, values);
}

void MyHomePage::_endInstall(const InstallEnd &end)
{
    _isInstalling = false;
    _installProgress->showEnd(end);
    _redraw();
    if (!end && end.failure().kind == InstallFailure::SteamCmdNotFetched)
        _showSteamCmdNotFetched(end.failure().reason);
}

void MyHomePage::_showSteamCmdNotFetched(const QString &why)
{
    auto *box = new QMessageBox(
        QMessageBox::Warning, tr("Install Server"),
        tr("SteamCMD could not be downloaded: %1\n\nWhat to try:\n"
           "• Check that this PC is connected to the internet.\n"
           "• If your network needs a proxy, set it in Windows (Settings > Network & Internet > Proxy).\n"
           "• Allow Harbrix through your firewall or security software.\n"
           "• Then try again.")
            .arg(why),
        QMessageBox::Close, this);
    box->setObjectName(QStringLiteral("steamCmdNotFetchedDialog"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton *again = box->addButton(tr("Try Again"), QMessageBox::AcceptRole);
    connect(again, &QPushButton::clicked, this, &MyHomePage::_runSteamCMD);
    box->open();
}

bool MyHomePage::_isChosenServerInstalling() const
{
    return _isInstalling && effectiveInstallDir(_appInstallDir, _commandPath) == _installingDir;
}

void MyHomePage::_cancelInstall()
{
    if (!_isInstalling || _isInstallCancelled)
        return;
    _isInstallCancelled = true;
    _redraw();
    _install->cancel();
}
