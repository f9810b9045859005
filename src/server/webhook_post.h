#pragma once

#include "server/webhook_rate_limit.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>

class QNetworkAccessManager;
class QObject;

// How one post to a Discord webhook ended, as its sender acts on it.
struct WebhookAnswer {
    enum class Kind {
        Sent,
        // HTTP 429: wait as `limits` says, then post it again.
        RateLimited,
        // HTTP 404: the webhook was deleted in Discord (or the URL was never right).
        Gone,
        // HTTP 401 or 403: Discord does not take the URL's token.
        Refused,
        // Another 4xx: Discord will not take this message as it is.
        Rejected,
        // No answer (no network, a name that does not resolve, TLS, a time-out) or a 5xx: worth another try.
        Unreachable,
    };

    Kind kind = Kind::Unreachable;
    int status = 0;
    RateLimitAnswer limits;
    // What went wrong, in words for the host; empty when it was sent.
    QString reason;
};

// How long one post may take, connection and all.
inline constexpr std::chrono::seconds kWebhookPostTimeLimit{20};

// Why `url` cannot be a webhook's; nothing when it can: it must be https
// (the URL carries the webhook's token) and its path must be Discord's
// /api/webhooks/<id>/<token>. The host is not checked here, so that tests can
// post to 127.0.0.1; the Settings page warns of a host that is not Discord's.
std::optional<QString> webhookUrlProblem(const QUrl &url);
// Whether `url`'s host is Discord's own.
bool isDiscordHost(const QUrl &url);
// The URL as it may be shown or written down: its token hidden.
QString maskedWebhookUrl(const QUrl &url);

// Posts `json` to the webhook at `url` once, following no redirect; `done`
// runs once on the event loop, never once `context` is gone.
void postToWebhook(QNetworkAccessManager &network, const QUrl &url, const QByteArray &json, QObject *context,
                   std::function<void(const WebhookAnswer &answer)> done);
