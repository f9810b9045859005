#pragma once

#include <QWidget>

class ProcessRegistry;
class QVBoxLayout;

// A few lines under the home screen's actions: each server and SteamCMD run
// the application started, since when it runs or how it ended, with a Stop
// control for each running server. Hidden while nothing has been started.
class ProcessStatusView final : public QWidget {
    Q_OBJECT

public:
    explicit ProcessStatusView(const ProcessRegistry &registry, QWidget *parent = nullptr);

signals:
    void stopRequested(int id);
    void followLogRequested(int id);
    void historyRequested(int id);
    void cancelRestartRequested(int id);
    void updateCheckRequested(int id);
    void enableRemoteConsoleRequested(int id);
    void consoleRequested(int id);
    void connectionCheckRequested(int id);

private:
    void rebuild();
    bool isAnyServerStarting() const;

    const ProcessRegistry &m_registry;
    QVBoxLayout *m_rows;
};
