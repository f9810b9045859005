// The home screen's side of a server install: the install dialog, the values
// it keeps, and an install runner it commands and shows in its console.
#include "console/console_channel.h"
#include "app/home_page.h"
#include "app/install_dialog.h"
#include "preferences/server_names.h"
#include "preferences/settings_service.h"
#include "preferences/shared_preference_store.h"
#include "server/process_registry.h"
#include "server/server_command_line.h"

#include <QMessageBox>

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
        _isBusy = false;
        _isConsoleVisible = false;
        _redraw();
    });
    connect(dialog, &InstallDialog::confirmed, this,
            [this, &store](const InstallDialogValues &values) { _confirmInstall(store, values); });
    dialog->open();
}

void MyHomePage::_confirmInstall(PreferenceStore &store, const InstallDialogValues &values)
{
    const std::string installDir = effectiveInstallDir(values.appInstallDir, _commandPathText);
    if (_isServerRunningIn(installDir, ServerRunningDialog::Asked::InstallServer) ||
        _isWorldBeingRestored(installDir, tr("Install Server")))
        return;
    if (!_mayInstallInto(store, values.appInstallDir))
        return;
    _isBusy = true;
    _isConsoleVisible = true;
    _isInstalling = true;
    _isInstallCancelled = false;
    _redraw();

    // Stored as typed; the two-factor code never is.
    SettingsService settings(store);
    settings.useAnonymousAccess(values.useAnonymousAccess);
    settings.commandPath(_commandPathText);
    settings.server(_serverId).appInstallDir(values.appInstallDir);
    settings.loginId(values.loginId);
    settings.password(values.password, _consoleLineIfPasswordNotStored());

    _commandPath = _commandPathText;
    _appInstallDir = values.appInstallDir;
    _loginId = values.loginId;
    _password = values.password;
    _twoFactorCode = values.twoFactorCode;

    _startInstall(InstallRequest{_commandPath,
                                 _appInstallDir,
                                 {values.useAnonymousAccess, _loginId, _password, _twoFactorCode},
                                 settings.downloadHost(),
                                 _installOptions});
}

bool MyHomePage::_mayInstallInto(PreferenceStore &store, const std::string &appInstallDir)
{
    const SettingsService settings(store);
    QString why;
    if (const std::optional<QString> taken = installDirTakenReason(settings, appInstallDir, _serverId))
        why = *taken + QLatin1Char(' ') + tr("Choose another one, or choose that server to update it.");
    else if (_processes->isSteamCmdRunning())
        why = tr("SteamCMD is installing or updating a server now, and it takes one run at a time. Press Install "
                 "Server again once it has finished.");
    if (why.isEmpty())
        return true;
    auto *notice = new QMessageBox(QMessageBox::Warning, tr("Install Server"), why, QMessageBox::Ok, this);
    notice->setObjectName(QStringLiteral("installRefusedNotice"));
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->open();
    return false;
}

void MyHomePage::_startInstall(InstallRequest request)
{
    auto *installer = new InstallRunner(std::move(request), *_processes);
    _installer = installer;
    connect(installer, &InstallRunner::lineAdded, this, &MyHomePage::_appendConsoleLine);
    // SteamCMD's output goes on into the console when this screen has gone, as the run does.
    connect(installer, &InstallRunner::outputArrived, _consoleChannel, &ConsoleChannel::write);
    connect(installer, &InstallRunner::finished, this, &MyHomePage::_endInstall);
    installer->start();
}

void MyHomePage::_endInstall()
{
    _isBusy = false;
    _isInstalling = false;
    _redraw();
}

void MyHomePage::_cancelInstall()
{
    if (!_isInstalling || _isInstallCancelled)
        return;
    _isInstallCancelled = true;
    _redraw();
    if (_installer)
        _installer->cancel();
}
