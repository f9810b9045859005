// The home screen's server launch: the notice dialog and the server process.
#include "app/command_runner.h"
#include "app/console_channel.h"
#include "app/home_page.h"
#include "app/world_backup_launch.h"
#include "server/server_command_line.h"
#include "server/steamcmd_command_line.h"
#include "server/process_registry.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

void MyHomePage::_showRunServerDialog()
{
    if (_isServerRunningIn(effectiveInstallDir(_appInstallDir, _commandPath), ServerRunningDialog::Asked::RunServer))
        return;
    auto *dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("runServerDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("サーバーを起動する前の注意"));

    auto *text =
        new QLabel(QStringLiteral("サーバーを起動してもルーター側のIPを開放していないとインターネット上からサーバーに"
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
    QPushButton *run = buttons->addButton(QStringLiteral("Run Server"), QDialogButtonBox::AcceptRole);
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
    // A server may have been started from elsewhere while the notice was open.
    if (_isServerRunningIn(effectiveInstallDir(_appInstallDir, _commandPath), ServerRunningDialog::Asked::RunServer))
        return;
    _appInstallDir = effectiveInstallDir(_appInstallDir, _commandPath);
    // The launch settings as they are now: the settings and game settings
    // screens may have changed them since this screen read its own.
    bool restartAfterCrash = false;
    bool checkForUpdates = false;
    RestartTimes restartTimes;
    bool automaticUpdates = false;
    bool maxPlayersChosen = false;
    if (_settingsService) {
        _maxPlayers = _settingsService->maxPlayers();
        maxPlayersChosen = _settingsService->maxPlayersChosen();
        _serverMap = _settingsService->serverMap();
        _noBattlEye = _settingsService->noBattlEye();
        restartAfterCrash = _settingsService->restartAfterCrash();
        checkForUpdates = _settingsService->checkForUpdates();
        restartTimes = _settingsService->restartTimes();
        automaticUpdates = _settingsService->automaticUpdates();
    }
    _appendConsoleLine(QStringLiteral("Run Server."));
    _appendConsoleLine(QStringLiteral("Application Directory: ") + QString::fromStdString(_appInstallDir));
    _appendConsoleLine(QStringLiteral("app id: ") + QLatin1String(dedicatedServerAppId));

    const CommandLine command =
        serverCommandLine(_appInstallDir, _serverMap, _maxPlayers, _noBattlEye, maxPlayersChosen);
    ProcessRun *run = runToConsole(command, _consoleChannel, this, [this](std::optional<QString> error) {
        if (error)
            _appendConsoleLine(QStringLiteral("Error: ") + *error);
        _isBusy = false;
        _redraw();
    });
    ProcessRegistry::ServerLaunch launch;
    // A restart writes into the same console, which outlives this screen; why
    // a restart failed is the server's state to tell.
    launch.start = [command, console = QPointer<ConsoleChannel>(_consoleChannel)]() -> ProcessRun * {
        if (!console)
            return nullptr;
        return runToConsole(command, console, console, [](const std::optional<QString> &) {});
    };
    launch.startedWith = QStringLiteral("%1, %2 players, BattlEye %3")
                             .arg(QString::fromStdString(_serverMap))
                             .arg(_maxPlayers)
                             .arg(_noBattlEye ? QStringLiteral("off") : QStringLiteral("on"));
    launch.restartAfterCrash = restartAfterCrash;
    launch.steamCmdDirectory = steamCmdDirectory(_commandPath);
    // A build is installed by itself only once a check has found it.
    launch.checkForUpdates = checkForUpdates || automaticUpdates;
    launch.restartTimes = restartTimes;
    launch.automaticUpdates = automaticUpdates;
    // The dedicated server's public branch needs no account, so an update that
    // nobody watches never waits for a password or a Steam Guard code.
    SteamLogin anonymous;
    anonymous.anonymous = true;
    const CommandLine update =
        steamCmdInstallCommandLine(steamCmdExecutable(steamCmdDirectory(_commandPath)), _appInstallDir, anonymous);
    launch.update = [update, console = QPointer<ConsoleChannel>(_consoleChannel)]() -> ProcessRun * {
        if (!console)
            return nullptr;
        return runToConsole(
            update, console, console, [](const std::optional<QString> &) {}, ProcessOutput::Terminal);
    };
    if (_settingsService)
        addWorldBackups(launch, *_settingsService, _serverStopLimits);
    _processes->addServer(run, _appInstallDir, std::move(launch));
}
