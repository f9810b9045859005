#pragma once

#include "platform/clock.h"

#include <QHash>
#include <QWidget>

#include <optional>

class ProcessRegistry;
class ProcessStatusRow;
class ServerOwner;
class QVBoxLayout;

// A few lines under the home screen's actions: each server and SteamCMD run
// the application started, since when it runs or how it ended, with a Stop
// control for each running server. Hidden while nothing has been started.
// Each run shown has one row, made when it appears and changed in place.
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
    // Brings the rows to what the registry holds now.
    void refresh();
    ProcessStatusRow *addRow(int id, int index);
    // Refreshes the rows when `server` has been looked at or its warnings change.
    void followUsageOf(const ServerOwner &server);
    // Refreshes the rows at `due`, when a text that counts minutes changes
    // (a start's, an uptime, a countdown to what a server does next), and not
    // at all while none does.
    void refreshAt(std::optional<Clock::TimePoint> due);

    const ProcessRegistry &m_registry;
    QVBoxLayout *m_layout;
    QHash<int, ProcessStatusRow *> m_rows;
    // The wait for the next refresh, which goes with this context.
    QObject *m_nextRefresh = nullptr;
    std::optional<Clock::TimePoint> m_nextRefreshDue;
};
