/*
 * Keeps the list of open sessions in step with the answers of the server's console. Each answer is
 * compared with the sessions held: those missing from it are closed first, then newcomers are
 * opened, and playersChanged follows once the list is complete. The next question is timed only
 * when an answer or failure has come back, so questions never overlap, and end() closes what is
 * left and breaks the chain.
 */
#include "server/player_watch.h"

#include "platform/duration_text.h"
#include "server/player_sessions.h"
#include "server/process_registry.h"
#include "server/server_commands.h"
#include "server/server_owner.h"

#include <algorithm>
#include <utility>

PlayerWatch::PlayerWatch(ProcessRegistry &registry, std::string installDir, bool fromTheStart, QObject *parent)
    : QObject(parent), m_registry(registry), m_installDir(std::move(installDir)),
      m_commands(new ServerCommands(registry, m_installDir, {}, this)), m_fromTheStart(fromTheStart)
{
}

void PlayerWatch::start() { ask(); }

void PlayerWatch::ask()
{
    if (m_ended)
        return;
    m_commands->send("ListPlayers", [this](const Result<std::string, ServerCommands::Why> &answer) {
        if (answer) {
            const PlayerListAnswer list = readPlayerList(answer.value());
            if (list.kind != PlayerListAnswer::Kind::NotAList)
                read(list.players);
        }
        // Asked again whatever came back, so a failed answer delays the news by one interval and
        // does not end the watch.
        Clock &clock = m_registry.clock();
        clock.callAt(clock.now() + kInterval, this, [this] { ask(); });
    });
}

void PlayerWatch::read(const std::vector<OnlinePlayer> &players)
{
    // An answer to a question sent before end() may still arrive after it, and must not open
    // sessions again.
    if (m_ended)
        return;
    const Clock::TimePoint now = m_registry.clock().now();
    // The exchange marks the first answer as seen even when fromTheStart sends it on to the
    // comparison, where an empty m_online makes everyone listed a newcomer.
    if (!std::exchange(m_known, true) && !m_fromTheStart) {
        for (const OnlinePlayer &player : players)
            m_online.push_back({player, now});
        emit playersChanged();
        return;
    }
    std::vector<OnlinePlayer> before;
    for (const Session &session : m_online)
        before.push_back(session.player);
    const PlayerChanges changes = playerChanges(before, players);
    if (changes.joined.empty() && changes.left.empty())
        return;
    for (const OnlinePlayer &player : changes.left) {
        const auto session = std::find_if(m_online.begin(), m_online.end(),
                                          [&](const Session &online) { return online.player.id == player.id; });
        // Called before the erase, because it reads the session through a reference into m_online.
        left(*session, now, true);
        m_online.erase(session);
    }
    for (const OnlinePlayer &player : changes.joined)
        joined(player, now);
    emit playersChanged();
}

void PlayerWatch::joined(const OnlinePlayer &player, Clock::TimePoint now)
{
    m_online.push_back({player, now});
    const QString text = tr("%1 joined").arg(QString::fromStdString(player.name));
    ServerOwner &owner = m_registry.owner(m_installDir);
    owner.note(tr("Player joined"), text, false);
    owner.announce(NotableKind::PlayerJoined, text);
}

void PlayerWatch::left(const Session &session, Clock::TimePoint now, bool announced)
{
    const auto length = std::chrono::duration_cast<std::chrono::seconds>(now - session.since);
    const QString name = QString::fromStdString(session.player.name);
    const QString text = announced ? tr("%1 left after %2").arg(name, sessionLengthText(length))
                                   : tr("%1 left after %2, as the server stopped").arg(name, sessionLengthText(length));
    emit sessionEnded(session.player, session.since, now);
    ServerOwner &owner = m_registry.owner(m_installDir);
    owner.note(tr("Player left"), text, false);
    if (announced)
        owner.announce(NotableKind::PlayerLeft, text);
}

void PlayerWatch::end()
{
    if (std::exchange(m_ended, true))
        return;
    const Clock::TimePoint now = m_registry.clock().now();
    for (const Session &session : m_online)
        left(session, now, false);
    m_online.clear();
    emit playersChanged();
}

// Whole minutes, rounded down: 59 seconds give 0 and so "less than a minute", 119 seconds count as
// 1 minute.
QString sessionLengthText(std::chrono::seconds length)
{
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(length);
    return minutes.count() < 1 ? PlayerWatch::tr("less than a minute") : spanText(minutes);
}
