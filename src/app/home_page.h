#pragma once

#include "app/server_running_dialog.h"
#include "hosting/server_install.h"
#include "hosting/connection_check.h"
#include "hosting/workflow_refusal.h"
#include "preferences/settings_service.h"
#include "server/install_options.h"
#include "server/server_stop.h"

#include <QPointer>
#include <QWidget>

#include <optional>
#include <string>

class ApplicationConsole;
class ConsoleChannel;
class ConsoleLines;
class ConsoleView;
class InstallProgressView;
struct InstallDialogValues;
struct NewServerValues;
class PreferenceStore;
class ProcessRegistry;
class QPushButton;
class QVBoxLayout;
class LastWordRows;
class ServerChooser;
class ServerInstall;
class ServerStart;

// The home screen: four actions (settings, install, game settings, run) for
// the server chosen from the host's list, above a console that shows what the
// started child processes print.
class MyHomePage final : public QWidget {
    Q_OBJECT

public:
    // A home screen on its own keeps its own list of what it started and its own console.
    explicit MyHomePage(QWidget *parent = nullptr);
    // Runs are listed in the application's registry and shown in its console,
    // which outlive this screen.
    MyHomePage(ProcessRegistry &processes, ApplicationConsole &console, QWidget *parent = nullptr);
    ~MyHomePage() override;

    const ConsoleLines &consoleLines() const { return *_consoleLines; }
    ConsoleChannel &consoleChannel() const { return *_consoleChannel; }
    // Whether an install that this screen started is under way.
    bool isBusy() const { return _isInstalling; }
    bool isInstalling() const { return _isInstalling; }
    bool isConsoleVisible() const { return _isConsoleVisible; }
    // Whether the store has loaded whole, its password entry included.
    bool hasSettingsService() const { return _settingsService.has_value() && _isPasswordEntryRead; }
    // The server the four actions are for.
    ServerId chosenServer() const { return _serverId; }
    ProcessRegistry &processes() const { return *_processes; }
    void setInstallOptions(InstallOptions options);
    void setServerStopLimits(ServerStop::Limits limits) { _serverStopLimits = limits; }
    // What Check Connection asks: the system's firewall and the router that answers on the local network unless set.
    void setConnectionCheckMeans(ConnectionCheck::Means means) { _connectionCheckMeans = std::move(means); }

private:
    void _initializeSettingsService();
    // The console panel is made the first time it shows: the first frame does not show it.
    void _makeConsolePanel();
    void _loadSettings();
    // Tells the rows of the servers left down which servers the host has.
    void _showLastWords();
    void _redraw();
    void _appendConsoleLine(const QString &line);
    // The install and the start write their lines into this screen's console while it lives.
    void _connectWorkflows();
    void _stopServer(int id);
    void _followServerLog(int id);
    void _showServerHistory(int id);
    void _enableRemoteConsole(const std::string &installDir);
    void _openServerConsole(int id);
    // Whether a server started from `installDir` still runs; if so, says so
    // and offers its Stop and Follow Log instead of what was asked.
    bool _isServerRunningIn(const std::string &installDir, ServerRunningDialog::Asked asked);
    void _showServerRunning(const ProcessRegistry::Entry &entry, ServerRunningDialog::Asked asked);
    // Says why what was asked does not begin, in a notice titled `title`, or
    // with the running server's Stop and Follow Log.
    void _showRefusal(const WorkflowRefusal &refusal, ServerRunningDialog::Asked asked, const QString &title);

    // The list of servers (home_page_server_list.cpp).
    void _showServerList();
    void _chooseServer(ServerId id);
    void _showAddServerDialog();
    void _addServer(const NewServerValues &values);
    // Sets what players search for, in the server's GameUserSettings.ini.
    void _writeSessionName(ServerId id, const std::string &installDir, const std::string &name);
    void _confirmRemoveServer();
    // Whether the chosen server is one whose files the screen's actions use
    // while it runs or installs, so that it cannot be removed now.
    bool _isChosenServerInUse() const;

    void _openSettings();
    void _openGameSettings();
    void _openGameRules();
    void _updateSettings(const std::string &commandPath, const std::string &appInstallDir, const std::string &loginId,
                         const std::string &password);

    // World backups.
    void _showRestoreDialog();

    // Whether players can reach a server (home_page_connection.cpp): the one
    // a running row is of, or the chosen one.
    void _checkConnectionOfRun(int id);
    void _checkConnection(ServerId id);

    // Server launch.
    void _showRunServerDialog();
    // Run Server where no server is installed: says `why`, and offers Install Server.
    void _showNoServerInstalled(const QString &why);
    void _runServer();

    // Server installation.
    void _runSteamCMD();
    void _showInstallDialog(const std::string &appInstallDir, const std::string &loginId, const std::string &password,
                            PreferenceStore &store, bool useAnonymousAccess);
    void _confirmInstall(PreferenceStore &store, const InstallDialogValues &values);
    void _endInstall(const InstallEnd &end);
    // SteamCMD could not be fetched: what went wrong, what to try, and Try Again.
    void _showSteamCmdNotFetched(const QString &why);
    void _cancelInstall();
    // Whether the chosen server is the one being installed: its actions wait
    // for the install's end, the other servers' do not.
    bool _isChosenServerInstalling() const;
    // Under the registry: it goes on when this screen has gone.
    QPointer<ServerInstall> _install;
    // From "Confirm and Run" to the install's end, which Cancel Install can bring forward.
    bool _isInstalling = false;
    bool _isInstallCancelled = false;
    // The directory the install under way installs into.
    std::string _installingDir;
    InstallProgressView *_installProgress;
    ServerStart *_serverStart;

    // Read at once for the first frame; the password entry follows once it is painted.
    std::optional<SettingsService> _settingsService;
    bool _isPasswordEntryRead = false;
    // Settings was pressed before the password entry was read: it opens once it is.
    bool _isSettingsAsked = false;
    ServerId _serverId = firstServerId;
    bool _isConsoleVisible = false;
    std::string _commandPath = "C:\\steamcmd\\";
    std::string _appInstallDir;
    ApplicationConsole *_console;
    ConsoleChannel *_consoleChannel;
    ConsoleLines *_consoleLines;
    std::string _commandPathText = "C:\\steamcmd";

    ProcessRegistry *_processes;
    ServerStop::Limits _serverStopLimits;
    std::optional<ConnectionCheck::Means> _connectionCheckMeans;

    ServerChooser *_serverChooser;
    LastWordRows *_lastWordRows = nullptr;
    QList<QPushButton *> _actionButtons;
    QPushButton *_settingsButton;
    QPushButton *_openConsoleButton;
    QPushButton *_cancelInstallButton;
    QPushButton *_restoreButton;
    QWidget *_consoleArea = nullptr;
};
