#pragma once

#include "platform/clock.h"
#include "server/player_list.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <map>
#include <string>
#include <vector>

class ProcessRegistry;
class ServerCommands;

// Who plays on one ready server: ListPlayers through its remote console every
// kInterval as the registry's clock counts time, and each player who came or
// went since the answer before is written to the server's history ("Alice
// joined", "Alice left after 2 h 14 min") and announced by its owner. An
// answer that is no list, or none at all, changes nothing.
class PlayerWatch final : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::seconds kInterval{30};

    struct Session {
        OnlinePlayer player;
        Clock::TimePoint since;
    };

    // `fromTheStart`: the server has just become ready, so whoever the first
    // answer lists has joined since; otherwise the first answer only says who is there.
    PlayerWatch(ProcessRegistry &registry, std::string installDir, bool fromTheStart, QObject *parent = nullptr);

    void start();
    // The server is no longer ready: the sessions of those online end with it, in the history only.
    void end();
    const std::vector<Session> &online() const { return m_online; }
    // Whether an answer has said who is online: before one, nobody is known to be.
    bool knowsWhoIsOnline() const { return m_known; }

signals:
    void playersChanged();
    // `player`'s session from `since` has ended at `until`, with the server's end or not.
    void sessionEnded(const OnlinePlayer &player, Clock::TimePoint since, Clock::TimePoint until);

private:
    void ask();
    void read(const std::vector<OnlinePlayer> &players);
    void joined(const OnlinePlayer &player, Clock::TimePoint now);
    void left(const Session &session, Clock::TimePoint now, bool announced);

    ProcessRegistry &m_registry;
    std::string m_installDir;
    ServerCommands *m_commands;
    bool m_fromTheStart;
    bool m_known = false;
    bool m_ended = false;
    std::vector<Session> m_online;
};

// "2 h 14 min", "14 min", "less than a minute".
QString sessionLengthText(std::chrono::seconds length);
