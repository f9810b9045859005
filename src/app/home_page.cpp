#include "app/home_page.h"

#include "console/application_console.h"
#include "console/console_channel.h"
#include "console/console_lines.h"
#include "app/console_panel.h"
#include "app/process_status_view.h"
#include "app/activity_history_dialog.h"
#include "app/install_progress_view.h"
#include "app/last_word_rows.h"
#include "preferences/server_names.h"
#include "hosting/remote_console_port.h"
#include "app/server_chooser.h"
#include "hosting/server_ports_reading.h"
#include "app/running_server_guard.h"
#include "game_config/game_rules_page.h"
#include "game_config/game_settings_page.h"
#include "hosting/server_install.h"
#include "hosting/server_start.h"
#include "settings_page/password_notice.h"
#include "settings_page/settings_page.h"
#include "preferences/shared_preference_store.h"
#include "server/process_registry.h"
#include "server/server_command_line.h"
#include "server/server_owner.h"
#include "ui/after_first_paint.h"
#include "ui/navigation_stack.h"
#include "ui/title_bar.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace {

QPushButton *centredButton(const QString &text, QWidget *parent, QVBoxLayout *layout)
{
    auto *button = new QPushButton(text, parent);
    layout->addWidget(button, 0, Qt::AlignHCenter);
    return button;
}

}  // namespace

MyHomePage::MyHomePage(QWidget *parent) : MyHomePage(*new ProcessRegistry, *new ApplicationConsole, parent)
{
    _processes->setParent(this);
    _console->setParent(this);
}

MyHomePage::MyHomePage(ProcessRegistry &processes, ApplicationConsole &console, QWidget *parent)
    : QWidget(parent), _install(new ServerInstall(processes)),
      _serverStart(new ServerStart(processes, &console.channel(), this)), _console(&console),
      _consoleChannel(&console.channel()), _consoleLines(&console.lines()), _processes(&processes)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new TitleBar(QStringLiteral("Harbrix"), TitleBar::Back::Hidden, this));
    _serverChooser = new ServerChooser(this);
    layout->addWidget(_serverChooser);
    connect(_serverChooser, &ServerChooser::serverChosen, this, &MyHomePage::_chooseServer);
    connect(_serverChooser, &ServerChooser::addRequested, this, &MyHomePage::_showAddServerDialog);
    connect(_serverChooser, &ServerChooser::removeRequested, this, &MyHomePage::_confirmRemoveServer);
    // A server that ends or starts may make the chosen one removable or not.
    connect(_processes, &ProcessRegistry::changed, this, &MyHomePage::_redraw);

    auto *actionArea = new QWidget(this);
    auto *actions = new QHBoxLayout(actionArea);
    actions->addStretch();
    for (const QString &text : {tr("Settings"), tr("Install Server"), tr("Game Settings"), tr("Run Server")}) {
        auto *button = new QPushButton(text, actionArea);
        button->setFixedSize(150, 150);
        actions->addWidget(button);
        actions->addStretch();
        _actionButtons.append(button);
    }
    // Game.ini beside Game Settings: the same server's other file of settings.
    auto *gameRules = new QPushButton(tr("Game Rules\n(Game.ini)"), actionArea);
    gameRules->setObjectName(QStringLiteral("gameRulesButton"));
    gameRules->setFixedSize(150, 150);
    const int afterGameSettings = actions->indexOf(_actionButtons[2]) + 1;
    actions->insertStretch(afterGameSettings);
    actions->insertWidget(afterGameSettings + 1, gameRules);
    _actionButtons.append(gameRules);
    layout->addWidget(actionArea, 1);
    _installProgress = new InstallProgressView(this);
    layout->addWidget(_installProgress);
    _cancelInstallButton = centredButton(tr("Cancel Install"), this, layout);
    connect(_cancelInstallButton, &QPushButton::clicked, this, &MyHomePage::_cancelInstall);
    _restoreButton = centredButton(tr("Restore…"), this, layout);
    _restoreButton->setObjectName(QStringLiteral("restoreBackupButton"));
    _restoreButton->setToolTip(tr("Put a backup of the server's world in place of its world"));
    connect(_restoreButton, &QPushButton::clicked, this, &MyHomePage::_showRestoreDialog);
    auto *checkConnection = centredButton(tr("Check Connection…"), this, layout);
    checkConnection->setObjectName(QStringLiteral("checkChosenServerConnectionButton"));
    connect(checkConnection, &QPushButton::clicked, this, [this] { _checkConnection(_serverId); });
    auto *status = new ProcessStatusView(processes, this);
    layout->addWidget(status);
    connect(status, &ProcessStatusView::stopRequested, this, &MyHomePage::_stopServer);
    connect(status, &ProcessStatusView::followLogRequested, this, &MyHomePage::_followServerLog);
    connect(status, &ProcessStatusView::historyRequested, this, &MyHomePage::_showServerHistory);
    connect(status, &ProcessStatusView::updateCheckRequested, this, [this](int id) {
        if (const ProcessRegistry::Entry *entry = _processes->entry(id))
            _processes->owner(entry->installDir).checkForUpdate();
    });
    connect(status, &ProcessStatusView::cancelRestartRequested, this, [this](int id) {
        if (const ProcessRegistry::Entry *entry = _processes->entry(id))
            _processes->owner(entry->installDir).cancelRestart();
    });
    connect(status, &ProcessStatusView::enableRemoteConsoleRequested, this, [this](int id) {
        if (const ProcessRegistry::Entry *entry = _processes->entry(id))
            _enableRemoteConsole(entry->installDir);
    });
    connect(status, &ProcessStatusView::consoleRequested, this, &MyHomePage::_openServerConsole);
    connect(status, &ProcessStatusView::connectionCheckRequested, this, &MyHomePage::_checkConnectionOfRun);
    _lastWordRows = new LastWordRows(processes, this);
    layout->addWidget(_lastWordRows);
    connect(_lastWordRows, &LastWordRows::installServerRequested, this, [this](ServerId id) {
        _chooseServer(id);
        _runSteamCMD();
    });
    connect(_lastWordRows, &LastWordRows::runServerRequested, this, [this](ServerId id) {
        _chooseServer(id);
        _showRunServerDialog();
    });
    connect(_lastWordRows, &LastWordRows::historyRequested, this, [this](const std::string &installDir) {
        (new ActivityHistoryDialog(_processes->history(), installDir, this))->show();
    });
    _settingsButton = _actionButtons[0];
    connect(_actionButtons[0], &QPushButton::clicked, this, &MyHomePage::_openSettings);
    connect(_actionButtons[1], &QPushButton::clicked, this, &MyHomePage::_runSteamCMD);
    connect(_actionButtons[2], &QPushButton::clicked, this, &MyHomePage::_openGameSettings);
    connect(_actionButtons[3], &QPushButton::clicked, this, &MyHomePage::_showRunServerDialog);
    connect(gameRules, &QPushButton::clicked, this, &MyHomePage::_openGameRules);

    _openConsoleButton = centredButton(tr("Open Console"), this, layout);
    connect(_openConsoleButton, &QPushButton::clicked, this, [this] {
        _isConsoleVisible = true;
        _redraw();
    });

    _connectWorkflows();
    _initializeSettingsService();
    _redraw();
}

// An install under way goes on without this screen, and goes once it has finished.
MyHomePage::~MyHomePage()
{
    if (!_install)
        return;
    if (_install->isRunning())
        connect(_install, &ServerInstall::finished, _install, &QObject::deleteLater);
    else
        delete _install.data();
}

void MyHomePage::setInstallOptions(InstallOptions options) { _install->setOptions(std::move(options)); }

void MyHomePage::_initializeSettingsService()
{
    // The list of servers is local and small: read now, it is in the first frame, which
    // then does not change when the password entry arrives.
    if (PreferenceStore *store = SharedPreferenceStore::instance().settingsAtOnce()) {
        _settingsService.emplace(*store);
        _loadSettings();
        _showServerList();
    }
    runAfterFirstPaint(*this, [this] {
        SharedPreferenceStore::instance().obtain(this, [this](PreferenceStore *store) {
            if (!store)
                return;
            _isPasswordEntryRead = true;
            if (!_settingsService) {
                _settingsService.emplace(*store);
                _loadSettings();
                _showServerList();
                _redraw();
            }
            if (std::exchange(_isSettingsAsked, false))
                _openSettings();
        });
    });
}

void MyHomePage::_makeConsolePanel()
{
    auto *panel = new ConsolePanel(*_consoleLines, this);
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    layout->insertWidget(layout->indexOf(_openConsoleButton), panel, 2);
    connect(panel, &ConsolePanel::closeRequested, this, [this] {
        _isConsoleVisible = false;
        _redraw();
    });
    _consoleArea = panel;
}

void MyHomePage::_loadSettings()
{
    _serverId = _settingsService->chosenServer();
    const ServerSettings server = _settingsService->server(_serverId);
    _commandPath = _settingsService->commandPath();
    _appInstallDir = server.appInstallDir();
    _showLastWords();
}

void MyHomePage::_showLastWords()
{
    QList<LastWordRows::StoredServer> servers;
    for (const ServerId id : _settingsService->serverIds())
        servers.append({id, effectiveInstallDir(_settingsService->server(id).appInstallDir(), _commandPath),
                        shownServerName(*_settingsService, id)});
    _lastWordRows->setServers(std::move(servers));
}

void MyHomePage::_redraw()
{
    // While one server installs, the other servers' actions stay usable.
    const bool chosenInstalls = _isChosenServerInstalling();
    for (QPushButton *button : std::as_const(_actionButtons))
        button->setEnabled(!chosenInstalls);
    // The settings screen edits through the store, so it opens only once the store is there.
    _settingsButton->setEnabled(!chosenInstalls && _settingsService.has_value());
    _restoreButton->setEnabled(!chosenInstalls);
    // The list is the store's: it shows once the store is there.
    _serverChooser->setEnabled(_settingsService.has_value());
    _serverChooser->setRemoveEnabled(_serverId != firstServerId && !_isChosenServerInUse());
    _cancelInstallButton->setVisible(_isInstalling);
    _cancelInstallButton->setEnabled(!_isInstallCancelled);
    if (_isConsoleVisible && !_consoleArea)
        _makeConsolePanel();
    if (_consoleArea)
        _consoleArea->setVisible(_isConsoleVisible);
    _openConsoleButton->setVisible(!_isConsoleVisible);
}

void MyHomePage::_appendConsoleLine(const QString &line) { _consoleLines->append(line); }

void MyHomePage::_connectWorkflows()
{
    connect(_install, &ServerInstall::lineAdded, this, &MyHomePage::_appendConsoleLine);
    // SteamCMD's output goes on into the console when this screen has gone, as the install does.
    connect(_install, &ServerInstall::outputArrived, _consoleChannel, &ConsoleChannel::write);
    connect(_install, &ServerInstall::passwordNotStored, this,
            [this] { _appendConsoleLine(passwordNotStoredMessage); });
    connect(_install, &ServerInstall::progressChanged, _installProgress, &InstallProgressView::showProgress);
    connect(_install, &ServerInstall::finished, this, &MyHomePage::_endInstall);
    connect(_serverStart, &ServerStart::lineAdded, this, &MyHomePage::_appendConsoleLine);
    connect(_serverStart, &ServerStart::finished, this, [this](const ServerStart::End &end) {
        _redraw();
        if (!end && end.failure().kind == ServerStart::Failure::NotInstalled)
            _showNoServerInstalled(end.failure().reason);
    });
}

void MyHomePage::_openSettings()
{
    NavigationStack *stack = NavigationStack::of(this);
    if (!stack || !_settingsService)
        return;
    // The settings screen shows the password.
    if (!_isPasswordEntryRead) {
        _isSettingsAsked = true;
        return;
    }
    const QPointer<MyHomePage> home(this);
    auto *page = new SettingsPage(
        [home](const std::string &commandPath, const std::string &appInstallDir, const std::string &loginId,
               const std::string &password) {
            if (home)
                home->_updateSettings(commandPath, appInstallDir, loginId, password);
        },
        *_settingsService, _serverId);
    stack->push(page);
    // The server of the install directory that the screen shows, as stored.
    readRemoteConsolePort(
        effectiveInstallDir(_settingsService->server(_serverId).appInstallDir(), _settingsService->commandPath()), page,
        [page](std::optional<std::uint16_t> port) { page->setRemoteConsolePort(port); });
    readOtherServerPorts(*_settingsService, _serverId, page,
                         [page](std::vector<ServerPorts> others) { page->setOtherServerPorts(std::move(others)); });
}

void MyHomePage::_openGameSettings()
{
    NavigationStack *stack = NavigationStack::of(this);
    if (!stack)
        return;
    auto *page = new GameSettingsPage(_serverId);
    guardAgainstRunningServer(*page, *_processes, _serverStopLimits);
    stack->push(page);
}

void MyHomePage::_openGameRules()
{
    NavigationStack *stack = NavigationStack::of(this);
    if (!stack)
        return;
    auto *page = new GameRulesPage(_serverId);
    guardAgainstRunningServer(*page, *_processes, _serverStopLimits);
    stack->push(page);
}

void MyHomePage::_updateSettings(const std::string &commandPath, const std::string &appInstallDir,
                                 const std::string &loginId, const std::string &password)
{
    if (!_settingsService)
        return;
    _settingsService->commandPath(commandPath);
    _settingsService->server(_serverId).appInstallDir(appInstallDir);
    _settingsService->loginId(loginId);
    _settingsService->password(password);
    _redraw();
}
