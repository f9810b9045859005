#pragma once

#include "server/notable_event.h"
#include "server/notable_message.h"
#include "server/notification_choices.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <string>

#include "server/player_list.h"

#include <QDateTime>
#include <QList>

class Clock;
class DiscordWebhook;
class PlayerWatch;
class ProcessRegistry;
class QNetworkAccessManager;

// The one way news of the servers reaches the host away from the window: every
// event a server's owner announces goes through here, to the Discord webhook
// (one for all servers, or a server's own) and to the desktop, as the host
// chose for each kind. While anyone listens for players, each ready server's
// players are watched. A message that cannot be posted is written to its
// server's history, and never holds up the server's own work.
class Notifications final : public QObject {
    Q_OBJECT

public:
    Notifications(ProcessRegistry &registry, QNetworkAccessManager &network, QObject *parent = nullptr);
    ~Notifications() override;

    void setChoices(const NotificationChoices &choices);
    const NotificationChoices &choices() const { return m_choices; }
    // Where the messages of every server go that has no webhook of its own; an empty URL: nowhere.
    void setWebhook(const QUrl &url);
    // The webhook of the server in `installDir`; an empty URL: the one for all.
    void setServerWebhook(const std::string &installDir, const QUrl &url);
    // Whether the desktop is told at all (the window is hidden or in the tray).
    void setDesktopListening(bool listening);
    // Whether players are watched although no notification asks for them (a window shows them).
    void setPlayersWatched(bool watched);
    // Players are watched for as long as `holder` lives (a window that shows them), whatever is told.
    void watchPlayersFor(QObject *holder);
    // The players online on the server in `installDir` and since when, while they are watched.
    const PlayerWatch *playersOf(const std::string &installDir) const;

    struct PlayerSession {
        OnlinePlayer player;
        QDateTime since;
        QDateTime until;
    };
    // The sessions that have ended on the server in `installDir` since `from`, newest first.
    QList<PlayerSession> sessionsOf(const std::string &installDir, const QDateTime &from) const;
    // How many ended sessions each server keeps, in memory only (the history keeps them all).
    static constexpr qsizetype kKeptSessions = 500;
    // The clock the sessions are stamped with.
    Clock &clock() const;

signals:
    // Shown on the desktop: the tray's message.
    void desktopNotice(const QString &title, const QString &text);
    void playersChanged(const std::string &installDir);

private:
    void tell(const std::string &installDir, NotableKind kind, const QString &detail);
    DiscordWebhook *webhookFor(const std::string &installDir);
    DiscordWebhook *webhookAt(const QUrl &url);
    QString serverNameOf(const std::string &installDir) const;
    void dropped(const NotableMessage &message, const QString &why);
    // Starts and ends the watches of players as the servers become ready and stop.
    void watchPlayers();
    bool listensForPlayers() const;

    ProcessRegistry &m_registry;
    QNetworkAccessManager &m_network;
    NotificationChoices m_choices = NotificationChoices::defaults();
    QUrl m_webhookUrl;
    QHash<QString, QUrl> m_serverWebhookUrls;
    // By URL: a webhook keeps its queue and its limits however many servers post to it.
    QHash<QUrl, DiscordWebhook *> m_webhooks;
    bool m_desktopListening = false;
    bool m_playersWatched = false;
    QList<QPointer<QObject>> m_playerHolders;
    QHash<QString, PlayerWatch *> m_watches;
    QHash<QString, QList<PlayerSession>> m_sessions;
};
