#pragma once

#include "server/rcon_client.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <string>

class ProcessRun;

// The remote console of one running server, reached as its
// GameUserSettings.ini sets it up: only on a port that belongs to the
// server's own processes, so the admin password never goes to another
// program. Opened once; then commands run one at a time on its client.
class ServerRemoteConsole final : public QObject {
    Q_OBJECT

public:
    enum class Failure {
        // GameUserSettings.ini cannot be read; nothing was sent.
        SettingsUnreadable,
        // The file does not let the remote console in; nothing was sent.
        NotEnabled,
        // The remote console's port is not this server's; nothing was sent.
        NotThisServer,
        // It could not be reached or refused the login.
        Unreachable,
    };

    using Why = FailureOf<Failure>;
    // Ends once: done when the console is open, or why not.
    using Opened = std::function<void(const Result<Done, Why> &opened)>;

    ServerRemoteConsole(ProcessRun &run, std::string installDir, RconClient::Limits limits, QObject *parent = nullptr);

    void open(Opened opened);
    RconClient &client() { return *m_client; }

signals:
    // The port is the server's own; the client is connecting to it.
    void connecting(quint16 port);

private:
    void connectToServer(quint16 port, const std::string &adminPassword);
    void finish(const Result<Done, Why> &opened);

    QPointer<ProcessRun> m_run;
    std::string m_installDir;
    RconClient *m_client;
    Opened m_opened;
};

// Done when `port` on 127.0.0.1 is served by one of `run`'s own processes; the
// reason in words when it is not, or when the system cannot tell.
Result<Done> portOwnedBy(const ProcessRun &run, quint16 port);
