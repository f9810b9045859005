// The home screen's server launch: the notice dialog and the server process.
#include "hosting/command_runner.h"
#include "app/home_page.h"
#include "hosting/server_launch.h"
#include "hosting/seed_rcon_port.h"
#include "preferences/server_names.h"
#include "server/steamcmd_command_line.h"
#include "server/process_registry.h"
#include "server/server_owner.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

void MyHomePage::_showRunServerDialog()
{
    const std::string installDir = effectiveInstallDir(_appInstallDir, _commandPath);
    if (_isServerRunningIn(installDir, ServerRunningDialog::Asked::RunServer) ||
        _isWorldBeingRestored(installDir, tr("Run Server")))
        return;
    auto *dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("runServerDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(tr("サーバーを起動する前の注意"));

    auto *text = new QLabel(tr("サーバーを起動してもルーター側のIPを開放していないとインターネット上からサーバーに"
                               "アクセスできませんのでご注意ください。\n"));
    text->setWordWrap(true);
    auto *body = new QScrollArea(dialog);
    body->setWidget(text);
    body->setWidgetResizable(true);
    body->setFrameShape(QFrame::NoFrame);
    // Sized for the whole notice, so that it reads without a scroll bar.
    constexpr int kNoticeWidth = 480;
    body->setMinimumSize(kNoticeWidth, text->heightForWidth(kNoticeWidth));

    auto *buttons = new QDialogButtonBox(dialog);
    QPushButton *run = buttons->addButton(tr("Run Server"), QDialogButtonBox::AcceptRole);
    run->setEnabled(!_isBusy);
    connect(run, &QPushButton::clicked, this, [this, dialog] {
        dialog->close();
        _runServer();
    });

    auto *layout = new QVBoxLayout(dialog);
    layout->addWidget(body);
    layout->addWidget(buttons);
    dialog->open();
}

void MyHomePage::_runServer()
{
    // A server may have been started, or a restore begun, from elsewhere while the notice was open.
    const std::string installDir = effectiveInstallDir(_appInstallDir, _commandPath);
    if (_isServerRunningIn(installDir, ServerRunningDialog::Asked::RunServer) ||
        _isWorldBeingRestored(installDir, tr("Run Server")))
        return;
    _appInstallDir = effectiveInstallDir(_appInstallDir, _commandPath);
    // The launch settings as they are now: the settings and game settings
    // screens may have changed them since this screen read its own.
    ServerStartChoices choices{_serverMap, _maxPlayers, false, _noBattlEye, {}};
    if (_settingsService) {
        choices = serverStartChoices(*_settingsService, _serverId);
        _serverMap = choices.map;
        _maxPlayers = choices.maxPlayers;
        _noBattlEye = choices.noBattlEye;
    }
    _appendConsoleLine(tr("Run Server."));
    _appendConsoleLine(tr("Application Directory: ") + QString::fromStdString(_appInstallDir));
    _appendConsoleLine(tr("app id: ") + QLatin1String(dedicatedServerAppId));
    const std::optional<QString> seeded = seedMissingServerSettings(
        _appInstallDir, _settingsService ? hostPortsBesides(*_settingsService, _serverId) : HostPorts{});

    ProcessRun *run = runToConsole(serverCommandLine(_appInstallDir, choices), _consoleChannel, this,
                                   [this](std::optional<QString> error) {
                                       if (error)
                                           _appendConsoleLine(tr("Error: ") + *error);
                                       _isBusy = false;
                                       _redraw();
                                   });
    ProcessRegistry::ServerLaunch launch =
        composeServerLaunch(_appInstallDir, _commandPath, choices, _settingsService ? &*_settingsService : nullptr,
                            _consoleChannel, _serverStopLimits);
    if (_settingsService)
        launch.name = shownServerName(*_settingsService, _serverId);
    _processes->addServer(run, _appInstallDir, std::move(launch));
    if (seeded)
        _processes->owner(_appInstallDir).note(tr("Remote console"), *seeded);
}
