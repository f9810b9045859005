/*
 * Keeps messages in one queue and posts them singly: post() adds or merges, postNext() sends the
 * first one that is due, and answered() settles it and calls postNext() again. When nothing may go
 * yet, postNextAt() arranges a single later look. The message being posted stays at the front
 * until its answer comes, which answered() and drop() rely on.
 */
#include "server/discord_webhook.h"

#include "platform/duration_text.h"

#include <algorithm>

DiscordWebhook::DiscordWebhook(QUrl url, QNetworkAccessManager &network, Clock &clock, QObject *parent)
    : QObject(parent), m_url(std::move(url)), m_network(network), m_clock(clock), m_allowedFrom(clock.now())
{
}

void DiscordWebhook::post(NotableMessage message)
{
    const Clock::TimePoint now = m_clock.now();
    if (!message.lastTime.isValid())
        message.lastTime = message.time;
    const BurstKey key{message.installDir, message.kind};
    // One of the burst still waits, and is not on its way: this one joins it.
    const auto gathering = std::find_if(m_queue.begin(), m_queue.end(), [&](const Queued &queued) {
        return !queued.firstTry && queued.message.installDir == key.first && queued.message.kind == key.second &&
               queued.notBefore > now;
    });
    if (gathering != m_queue.end()) {
        gathering->message.count += message.count;
        gathering->message.detail = message.detail;
        gathering->message.lastTime = message.lastTime;
        return;
    }
    // After a first message at 12:00:00, one at 12:00:20 is held until 12:01:00 and one at
    // 12:00:40 joins it; one at 12:01:00 opens a new window.
    Clock::TimePoint notBefore = now;
    const auto burst = m_burstStarts.find(key);
    if (burst != m_burstStarts.end() && now - burst->second < kBurstWindow)
        notBefore = burst->second + kBurstWindow;
    else
        m_burstStarts[key] = now;
    m_queue.push_back({std::move(message), notBefore, std::nullopt, 0});
    postNext();
}

void DiscordWebhook::postNext()
{
    if (m_posting || m_queue.empty())
        return;
    const Clock::TimePoint now = m_clock.now();
    if (now < m_allowedFrom)
        return postNextAt(m_allowedFrom);
    // In order, but a message that gathers a burst lets those behind it go.
    const auto next =
        std::find_if(m_queue.begin(), m_queue.end(), [now](const Queued &queued) { return queued.notBefore <= now; });
    if (next == m_queue.end()) {
        const auto soonest = std::min_element(
            m_queue.begin(), m_queue.end(), [](const Queued &a, const Queued &b) { return a.notBefore < b.notBefore; });
        return postNextAt(soonest->notBefore);
    }
    // Moved to the front, where answered() looks for it; the messages it passes keep their order.
    if (next != m_queue.begin())
        std::rotate(m_queue.begin(), next, next + 1);
    Queued &front = m_queue.front();
    if (!front.firstTry)
        front.firstTry = now;
    m_posting = true;
    postToWebhook(m_network, m_url, discordMessageJson(front.message), this,
                  [this](const WebhookAnswer &answer) { answered(answer); });
}

void DiscordWebhook::postNextAt(Clock::TimePoint when)
{
    if (m_nextLook && m_nextLookAt && *m_nextLookAt <= when)
        return;
    delete m_nextLook;
    m_nextLook = new QObject(this);
    m_nextLookAt = when;
    m_clock.callAt(when, m_nextLook, [this] {
        // Cleared before postNext(), which may need another look: an old time left in m_nextLookAt
        // would make postNextAt() return without arranging one.
        m_nextLook->deleteLater();
        m_nextLook = nullptr;
        m_nextLookAt.reset();
        postNext();
    });
}

void DiscordWebhook::answered(const WebhookAnswer &answer)
{
    m_posting = false;
    const Clock::TimePoint now = m_clock.now();
    m_allowedFrom = nextPostAllowed(answer.limits, now);
    Queued &front = m_queue.front();
    switch (answer.kind) {
    case WebhookAnswer::Kind::Sent: {
        const NotableMessage sent = std::move(front.message);
        m_queue.pop_front();
        emit posted(sent);
        break;
    }
    // The message stays in front to be posted again from m_allowedFrom on, and no failed try is
    // counted.
    case WebhookAnswer::Kind::RateLimited:
        break;
    case WebhookAnswer::Kind::Gone:
    case WebhookAnswer::Kind::Refused:
    case WebhookAnswer::Kind::Rejected:
        drop(answer.reason);
        break;
    case WebhookAnswer::Kind::Unreachable:
        ++front.failedTries;
        // Measured from the first try, so time spent waiting on rate limits counts too.
        if (now - *front.firstTry >= kGiveUpAfter) {
            drop(tr("%1 It was tried for %2.").arg(answer.reason, durationText(kGiveUpAfter)));
            break;
        }
        // The later of the two, so a short pause cannot undercut the wait that the limits ask for.
        m_allowedFrom = std::max(m_allowedFrom, now + retryBackoff(front.failedTries));
        break;
    }
    postNext();
}

void DiscordWebhook::drop(const QString &why)
{
    // Taken out of the queue before the signal, so a slot that calls waiting() or post() no longer
    // finds it there.
    const NotableMessage given = std::move(m_queue.front().message);
    m_queue.pop_front();
    emit dropped(given, why);
}
