#pragma once

#include "server/server_stop.h"

#include <QMainWindow>

class ApplicationConsole;
class NavigationStack;
class PreferenceStore;
class ProcessRegistry;
class TrayKeeper;

// Where the application keeps what it knows beside its settings (the servers'
// history, the lock that lets one instance run): the user's own folder.
QString applicationConfigFolder();

// The application's window: a navigation stack whose route "/" is a new home
// screen, and the registry of the servers and SteamCMD runs started from any
// home screen.
class MyApp final : public QMainWindow {
    Q_OBJECT

public:
    explicit MyApp(QWidget *parent = nullptr);
    ~MyApp() override;

    NavigationStack &navigation() const { return *m_navigation; }
    ProcessRegistry &processes() const { return *m_processes; }
    ApplicationConsole &console() const { return *m_console; }
    void setServerStopLimits(ServerStop::Limits limits) { m_stopLimits = limits; }
    TrayKeeper &tray() const { return *m_tray; }
    // Shows the window in front, out of the tray or restored when minimised:
    // Harbrix was started again while it runs.
    void comeForward();
    // Shows the window as Harbrix starts: `inTray` (started at sign-in) keeps
    // it in the system tray instead, where the system has one.
    void showAtStart(bool inTray);

protected:
    // Closing while something the application started still runs asks what to
    // do with it first, or, when the host chose so, keeps the application in
    // the system tray while servers run.
    void closeEvent(QCloseEvent *event) override;

private:
    // Starts the servers the host chose to start with Harbrix.
    void startServersWithHarbrix(PreferenceStore &store);
    // Kept for the next start: where the window was left, and whether maximised.
    void rememberPlacement();

    ProcessRegistry *m_processes;
    ApplicationConsole *m_console;
    NavigationStack *m_navigation;
    TrayKeeper *m_tray;
    PreferenceStore *m_preferences = nullptr;
    ServerStop::Limits m_stopLimits;
    bool m_mayQuit = false;
    // The tray's Quit: this close asks what to do with the servers instead of going to the tray.
    bool m_quitFromTray = false;
};
