/*
 * Passes the registry's notable events on to Discord webhooks and the desktop, and keeps a player
 * watch on each ready server while something wants player news. An event arrives in tell, which
 * builds the message and checks each destination separately. The watches are kept in step by
 * watchPlayers, which compares what should be watched with m_watches; whatever changes an input of
 * that decision has to call it afterwards. Servers are looked up by installDirKey, not by the raw
 * path, in the hashes and comparisons alike.
 */
#include "server/notifications.h"

#include "platform/clock.h"
#include "server/discord_webhook.h"
#include "server/install_dir_key.h"
#include "server/player_watch.h"
#include "server/process_registry.h"
#include "server/server_owner.h"

#include <QDir>

#include <algorithm>

Notifications::Notifications(ProcessRegistry &registry, QNetworkAccessManager &network, QObject *parent)
    : QObject(parent), m_registry(registry), m_network(network)
{
    connect(&registry, &ProcessRegistry::notable, this, &Notifications::tell);
    connect(&registry, &ProcessRegistry::changed, this, &Notifications::watchPlayers);
}

Notifications::~Notifications() = default;

void Notifications::setChoices(const NotificationChoices &choices)
{
    m_choices = choices;
    watchPlayers();
}

void Notifications::setWebhook(const QUrl &url)
{
    m_webhookUrl = url;
    watchPlayers();
}

void Notifications::setServerWebhook(const std::string &installDir, const QUrl &url)
{
    // An empty URL removes the entry instead of storing it: a stored empty URL would be found by
    // webhookFor and silence the server, where it should fall back to the webhook for all.
    if (url.isEmpty())
        m_serverWebhookUrls.remove(installDirKey(installDir));
    else
        m_serverWebhookUrls.insert(installDirKey(installDir), url);
    watchPlayers();
}

void Notifications::setDesktopListening(bool listening)
{
    // Desktop listening also counts in listensForPlayers, so switching it can start or end
    // watches, not just silence notices.
    m_desktopListening = listening;
    watchPlayers();
}

void Notifications::setPlayersWatched(bool watched)
{
    m_playersWatched = watched;
    watchPlayers();
}

void Notifications::watchPlayersFor(QObject *holder)
{
    m_playerHolders.append(holder);
    // A widget tells of its end before its guards are cleared: it is taken off by name.
    connect(holder, &QObject::destroyed, this, [this](QObject *gone) {
        // Holders that are already gone are cleared out in the same pass. The watches are then
        // looked at again, as this may have been the last reason to keep them.
        m_playerHolders.removeIf([gone](const QPointer<QObject> &held) { return !held || held.data() == gone; });
        watchPlayers();
    });
    watchPlayers();
}

const PlayerWatch *Notifications::playersOf(const std::string &installDir) const
{
    // Gives nullptr for a server that is not watched. The pointer is not for keeping: a later
    // watchPlayers may end the watch and delete it.
    return m_watches.value(installDirKey(installDir));
}

Clock &Notifications::clock() const { return m_registry.clock(); }

QList<Notifications::PlayerSession> Notifications::sessionsOf(const std::string &installDir,
                                                              const QDateTime &from) const
{
    QList<PlayerSession> ended;
    // The end of a session decides, not its start: one from 10:00 to 12:00 is included when `from`
    // is 11:00. Sessions still going on are not in m_sessions.
    for (const PlayerSession &session : m_sessions.value(installDirKey(installDir)))
        if (session.until >= from)
            ended.append(session);
    return ended;
}

void Notifications::tell(const std::string &installDir, NotableKind kind, const QString &detail)
{
    const QDateTime now = m_registry.clock().nowAsDateTime();
    // Each event starts as a message of its own, with count 1 and the same first and last time.
    const NotableMessage message{installDir, kind, serverNameOf(installDir), detail, now, now, 1};
    if (m_choices.discord.contains(kind))
        if (DiscordWebhook *webhook = webhookFor(installDir))
            webhook->post(message);
    if (m_desktopListening && m_choices.desktop.contains(kind))
        emit desktopNotice(notableMessageTitle(message), notableMessageText(message));
}

DiscordWebhook *Notifications::webhookFor(const std::string &installDir)
{
    // The server's own webhook wins, and the one for all is the fallback. With neither set the
    // result is nullptr, which tell takes as nothing to post.
    const QUrl url = m_serverWebhookUrls.value(installDirKey(installDir), m_webhookUrl);
    return url.isEmpty() ? nullptr : webhookAt(url);
}

DiscordWebhook *Notifications::webhookAt(const QUrl &url)
{
    // A reference to the hash's own slot: operator[] adds a null pointer for a new URL, and the
    // assignment below fills it in place. Servers that share a URL therefore share one webhook
    // object, which is a child of this one and stays in the hash after the settings move to
    // another URL.
    DiscordWebhook *&webhook = m_webhooks[url];
    if (!webhook) {
        webhook = new DiscordWebhook(url, m_network, m_registry.clock(), this);
        connect(webhook, &DiscordWebhook::dropped, this, &Notifications::dropped);
    }
    return webhook;
}

QString Notifications::serverNameOf(const std::string &installDir) const
{
    const QList<ProcessRegistry::Entry> &entries = m_registry.entries();
    // Searched from the back, so the latest entry with a name wins. If no server entry has one,
    // the folder's name is used: "/srv/island" gives "island".
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
        if (entry->kind == ProcessRegistry::Kind::Server && !entry->name.isEmpty() &&
            installDirKey(entry->installDir) == installDirKey(installDir))
            return entry->name;
    return QDir(QString::fromStdString(installDir)).dirName();
}

// Written down where the host looks, the message's own words and all, but
// never the webhook's URL, which is a secret.
void Notifications::dropped(const NotableMessage &message, const QString &why)
{
    // A webhook may serve several servers, so the message's own installDir decides whose history
    // gets the note.
    m_registry.owner(message.installDir)
        .note(tr("Notification"),
              tr("The Discord message \"%1\" was not sent: %2").arg(notableMessageTitle(message), why), false);
}

bool Notifications::listensForPlayers() const
{
    if (m_playersWatched || std::any_of(m_playerHolders.begin(), m_playerHolders.end(),
                                        [](const QPointer<QObject> &holder) { return !holder.isNull(); }))
        return true;
    // One webhook of any server is enough here, and it turns on the watches for all ready servers;
    // whether a given server's news has somewhere to go is settled later, in webhookFor.
    const bool toDiscord =
        (!m_webhookUrl.isEmpty() || !m_serverWebhookUrls.isEmpty()) &&
        (m_choices.discord.contains(NotableKind::PlayerJoined) || m_choices.discord.contains(NotableKind::PlayerLeft));
    const bool toDesktop = m_desktopListening && (m_choices.desktop.contains(NotableKind::PlayerJoined) ||
                                                  m_choices.desktop.contains(NotableKind::PlayerLeft));
    return toDiscord || toDesktop;
}

void Notifications::watchPlayers()
{
    // Works in two passes: the first ends watches that are no longer wanted or whose server is not
    // running and ready, the second adds the missing ones. Calling it again with nothing changed
    // does nothing, so callers need not work out whether their change matters.
    const bool listening = listensForPlayers();
    for (auto watch = m_watches.begin(); watch != m_watches.end();) {
        const ProcessRegistry::Entry *running = nullptr;
        for (int id : m_registry.runningServers())
            if (installDirKey(m_registry.entry(id)->installDir) == watch.key())
                running = m_registry.entry(id);
        const ServerOwner *owner = running ? m_registry.ownerOf(running->installDir) : nullptr;
        if (listening && owner && owner->state() == ServerState::Ready) {
            ++watch;
            continue;
        }
        // The watch leaves the hash before end() runs, so playersOf no longer hands it out to
        // anyone reacting to its last signals. deleteLater keeps the object alive until those
        // calls have returned.
        PlayerWatch *ended = watch.value();
        watch = m_watches.erase(watch);
        ended->end();
        ended->deleteLater();
    }
    if (!listening)
        return;
    for (int id : m_registry.runningServers()) {
        const std::string &installDir = m_registry.entry(id)->installDir;
        const QString key = installDirKey(installDir);
        const ServerOwner *owner = m_registry.ownerOf(installDir);
        // A server that is not Ready yet is passed over, to be looked at again on the next call.
        // The key check keeps it to one watch for each folder.
        if (m_watches.contains(key) || !owner || owner->state() != ServerState::Ready)
            continue;
        // A server that became ready a moment ago has had no players yet.
        const bool fromTheStart =
            owner->since().secsTo(m_registry.clock().nowAsDateTime()) < PlayerWatch::kInterval.count();
        auto *watch = new PlayerWatch(m_registry, installDir, fromTheStart, this);
        // The lambdas hold copies of the path and the key, as installDir here is only a reference
        // into a registry entry and the signals come long after this loop.
        connect(watch, &PlayerWatch::playersChanged, this, [this, installDir] { emit playersChanged(installDir); });
        connect(watch, &PlayerWatch::sessionEnded, this,
                [this, key](const OnlinePlayer &player, Clock::TimePoint since, Clock::TimePoint until) {
                    QList<PlayerSession> &sessions = m_sessions[key];
                    sessions.prepend({player, Clock::dateTimeOf(since), Clock::dateTimeOf(until)});
                    // New sessions go to the front, so the last is the one that ended longest ago:
                    // the 501st pushes it out and 500 remain. The list is kept by server and not
                    // in the watch, so it outlives a restart of the server.
                    if (sessions.size() > kKeptSessions)
                        sessions.removeLast();
                });
        // Entered before start(), so anyone reacting to a signal sent from within it already finds
        // the watch through playersOf.
        m_watches.insert(key, watch);
        watch->start();
    }
}
