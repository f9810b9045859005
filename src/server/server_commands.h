#pragma once

#include "server/rcon_client.h"
#include "server/server_remote_console.h"

#include <QObject>
#include <QString>

#include <deque>
#include <functional>
#include <optional>
#include <string>

class ProcessRegistry;

// Commands for the remote console of the server running from one install
// directory, run one at a time in the order given. Each reaches the server as
// its stop does (its GameUserSettings.ini read at that moment, the port
// checked to be the server's own), so a console that was turned on or a
// server started again since the last command is found. Every wait is
// bounded; nothing is called back once this object is gone.
class ServerCommands final : public QObject {
    Q_OBJECT

public:
    // Why there is no answer; the kind tells a console that is off from one
    // that did not answer (no kind: it was open, the command went unanswered).
    using Why = FailureOf<std::optional<ServerRemoteConsole::Failure>>;
    using Answered = std::function<void(const Result<std::string, Why> &answer)>;

    ServerCommands(ProcessRegistry &registry, std::string installDir, RconClient::Limits limits = {},
                   QObject *parent = nullptr);

    void send(const std::string &command, Answered answered);

private:
    struct Pending {
        std::string command;
        Answered answered;
    };

    void runNext();
    void finish(const Result<std::string, Why> &answer);

    ProcessRegistry &m_registry;
    std::string m_installDir;
    RconClient::Limits m_limits;
    std::deque<Pending> m_pending;
    ServerRemoteConsole *m_console = nullptr;
    bool m_running = false;
};
