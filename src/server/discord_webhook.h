#pragma once

#include "platform/clock.h"
#include "server/notable_message.h"
#include "server/webhook_post.h"

#include <QObject>
#include <QUrl>

#include <chrono>
#include <deque>
#include <map>
#include <utility>

class QNetworkAccessManager;

// The messages for one Discord webhook, posted one at a time in the order
// they came, within Discord's limits: after a 429 or an empty bucket nothing
// is posted until the time Discord named. A burst of one kind from one server
// is one message: the first goes at once, and those that follow within
// kBurstWindow of it wait for that minute to end and go as one with their
// count. A post that finds no network or a failing Discord is tried again
// with a growing pause, for kGiveUpAfter at most; one that Discord refuses
// (the webhook deleted, its token wrong) is not. A message given up is told
// through `dropped`, once. Waits follow the clock; nothing here ever blocks
// the caller, and a message holds its own copy of what it tells.
class DiscordWebhook final : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::minutes kBurstWindow{1};
    static constexpr std::chrono::minutes kGiveUpAfter{15};

    DiscordWebhook(QUrl url, QNetworkAccessManager &network, Clock &clock, QObject *parent = nullptr);

    const QUrl &url() const { return m_url; }
    void post(NotableMessage message);
    // How many messages wait to be posted, the one under way included.
    std::size_t waiting() const { return m_queue.size(); }

signals:
    void posted(const NotableMessage &message);
    void dropped(const NotableMessage &message, const QString &why);

private:
    struct Queued {
        NotableMessage message;
        // A message held back to gather a burst goes no earlier than this.
        Clock::TimePoint notBefore;
        // When the first try was made, and how many failed.
        std::optional<Clock::TimePoint> firstTry;
        int failedTries = 0;
    };

    using BurstKey = std::pair<std::string, NotableKind>;

    void postNext();
    // Looks again at `when`, unless an earlier look is already arranged.
    void postNextAt(Clock::TimePoint when);
    void answered(const WebhookAnswer &answer);
    void drop(const QString &why);

    QUrl m_url;
    QNetworkAccessManager &m_network;
    Clock &m_clock;
    std::deque<Queued> m_queue;
    // The front message is being posted.
    bool m_posting = false;
    Clock::TimePoint m_allowedFrom;
    // Each burst's first message, when it was queued; the context of the next look.
    std::map<BurstKey, Clock::TimePoint> m_burstStarts;
    QObject *m_nextLook = nullptr;
    std::optional<Clock::TimePoint> m_nextLookAt;
};
