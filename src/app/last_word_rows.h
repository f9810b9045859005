#pragma once

#include "preferences/server_settings.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <string>

class ProcessRegistry;
class QVBoxLayout;

// Under the runs of the status area, one row for each of the host's servers
// that is down because its update failed, its crash restarts were given up or
// its start failed, as its history says, also after Harbrix has started again:
// why, since when, and the step that helps next (Install Server, Run Server)
// beside its History. A server with a run in the status area is told of there.
class LastWordRows final : public QWidget {
    Q_OBJECT

public:
    struct StoredServer {
        ServerId id = firstServerId;
        std::string installDir;
        QString name;
    };

    explicit LastWordRows(const ProcessRegistry &registry, QWidget *parent = nullptr);

    // The host's servers, whose histories the rows are read from.
    void setServers(QList<StoredServer> servers);

signals:
    void installServerRequested(ServerId id);
    void runServerRequested(ServerId id);
    void historyRequested(const std::string &installDir);

private:
    void refresh();

    const ProcessRegistry &m_registry;
    QVBoxLayout *m_layout;
    QList<StoredServer> m_servers;
};
