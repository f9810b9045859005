/*
 * Renders one server's players from what Notifications holds, keeping no player data of its own.
 * fill runs once at construction and again on each playersChanged for this server, rebuilding both
 * the line of those online and the list of ended sessions. The view does not own Notifications,
 * and its QPointer turns null when that object goes.
 */
#include "app/player_sessions_view.h"

#include "platform/clock.h"
#include "server/install_dir_key.h"
#include "server/notifications.h"
#include "server/player_watch.h"

#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QVBoxLayout>

namespace {

QString timeText(const QDateTime &time) { return QLocale().toString(time.time(), QLocale::ShortFormat); }

}  // namespace

PlayerSessionsView::PlayerSessionsView(const Notifications &notifications, std::string installDir, QWidget *parent)
    : QWidget(parent), m_notifications(&notifications), m_installDir(std::move(installDir)), m_online(new QLabel(this)),
      m_sessions(new QListWidget(this))
{
    m_online->setObjectName(QStringLiteral("playersOnline"));
    m_online->setWordWrap(true);
    m_sessions->setObjectName(QStringLiteral("todaysSessions"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_online);
    layout->addWidget(new QLabel(tr("Today's sessions"), this));
    layout->addWidget(m_sessions);
    // The signal names the server it is about, so news of others is dropped; both folders go
    // through installDirKey rather than being compared as raw text.
    connect(&notifications, &Notifications::playersChanged, this, [this](const std::string &installDir) {
        if (installDirKey(installDir) == installDirKey(m_installDir))
            fill();
    });
    fill();
}

void PlayerSessionsView::fill()
{
    if (!m_notifications)
        return;
    const PlayerWatch *watch = m_notifications->playersOf(m_installDir);
    QStringList online;
    if (watch)
        for (const PlayerWatch::Session &session : watch->online())
            online.append(
                tr("%1 (since %2)")
                    .arg(QString::fromStdString(session.player.name), timeText(Clock::dateTimeOf(session.since))));
    // A null watch is kept apart from an empty one: nobody being watched must not read as nobody
    // playing.
    m_online->setText(!watch             ? tr("Players online: not watched (the server is not ready, or no "
                                                          "notification asks for players).")
                      : online.isEmpty() ? tr("Players online: nobody.")
                                         : tr("Players online: %1").arg(online.join(QStringLiteral(", "))));
    // The day's start is taken from the notifications' own clock, so a clock put in their place
    // also decides what today is.
    const QDateTime now = m_notifications->clock().nowAsDateTime();
    m_sessions->clear();
    const QList<Notifications::PlayerSession> sessions =
        m_notifications->sessionsOf(m_installDir, now.date().startOfDay());
    if (sessions.isEmpty())
        m_sessions->addItem(tr("No session has ended today."));
    for (const Notifications::PlayerSession &session : sessions) {
        // From 18:05:00 to 19:35:30, for example, is 5430 seconds.
        const auto length = std::chrono::seconds(session.since.secsTo(session.until));
        // One arg call fills all four places in a single pass, so a player name that contains "%2"
        // stays as it is; chained calls would replace it.
        m_sessions->addItem(tr("%1  %2–%3 (%4)")
                                .arg(QString::fromStdString(session.player.name), timeText(session.since),
                                     timeText(session.until), sessionLengthText(length)));
    }
}
