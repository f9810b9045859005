#pragma once

#include "server/server_stop.h"

#include <QMainWindow>

class ApplicationConsole;
class NavigationStack;
class ProcessRegistry;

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

protected:
    // Closing while something the application started still runs asks what to do with it first.
    void closeEvent(QCloseEvent *event) override;

private:
    ProcessRegistry *m_processes;
    ApplicationConsole *m_console;
    NavigationStack *m_navigation;
    ServerStop::Limits m_stopLimits;
    bool m_mayQuit = false;
};
