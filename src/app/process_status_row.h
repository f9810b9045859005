#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <chrono>
#include <optional>
#include <utility>

class QLabel;
class QPushButton;
class QToolButton;
class UsageGraph;
class UsageRecord;

// One row of the status area: what one run is doing and the controls it
// offers now. The row stays the same widget for as long as its run is shown
// and takes each change in place, so that a change of one run redraws
// nothing of the others and the host's selection in its text survives.
class ProcessStatusRow final : public QWidget {
    Q_OBJECT

public:
    // What a row shows.
    struct Content {
        QString text;
        QString tooltip;
        bool history = false;
        bool updateCheck = false;
        bool cancelRestart = false;
        bool enableRemoteConsole = false;
        // Console, Check Connection, Follow Log and Stop, offered while the server runs.
        bool serverControls = false;
        // Stop waits while a stop is under way.
        bool stopping = false;
        // While the server runs: its players, CPU, memory and uptime, what it
        // does next by itself, and what the host should be warned of.
        QString usage;
        QString comingEvents;
        QStringList warnings;
        // The looks its graph shows, offered while the server runs; nullptr: no graph.
        const UsageRecord *usageRecord = nullptr;
    };

    ProcessStatusRow(int id, QWidget *parent);

    int id() const { return m_id; }
    // Shows `content`, touching only what differs from what the row shows.
    void setContent(const Content &content);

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
    QPushButton *addButton(const QString &text, void (ProcessStatusRow::*requested)(int));
    QLabel *addLine(const QString &objectName);
    void showGraph(bool shown);
    // Hands the graph the looks of `record` when one has come since it was last handed them.
    void graphAnew(const UsageRecord &record);

    const int m_id;
    QLabel *m_text;
    QPushButton *m_history;
    QPushButton *m_updateCheck;
    QPushButton *m_cancelRestart;
    QPushButton *m_enableRemoteConsole;
    QPushButton *m_console;
    QPushButton *m_connectionCheck;
    QPushButton *m_followLog;
    QPushButton *m_stop;
    QLabel *m_usage;
    QLabel *m_comingEvents;
    QLabel *m_warnings;
    QToolButton *m_graphToggle;
    UsageGraph *m_graph;
    // How many looks the graph was handed last, and the newest one's time.
    std::optional<std::pair<std::size_t, std::chrono::system_clock::time_point>> m_graphed;
    // What the row shows: at first, nothing.
    Content m_content;
};
