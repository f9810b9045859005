#pragma once

#include <QDialog>

#include <string>

class ActivityHistory;
class Notifications;
class QListWidget;
class ServerOwner;
class UsageGraph;

// What happened to one server, newest first: each start, ready, crash and stop
// with its time and reason. It follows the history while it is open.
class ActivityHistoryDialog final : public QDialog {
    Q_OBJECT

public:
    // With `notifications`, it shows the players online and today's sessions above the events;
    // with the server's `owner`, the graph of its last hour while it has looks at it.
    ActivityHistoryDialog(const ActivityHistory &history, std::string installDir, QWidget *parent,
                          const Notifications *notifications = nullptr, const ServerOwner *owner = nullptr);

private:
    void fill();
    void graph(const ServerOwner &owner);

    const ActivityHistory &m_history;
    std::string m_installDir;
    QListWidget *m_events;
    UsageGraph *m_graph = nullptr;
};
