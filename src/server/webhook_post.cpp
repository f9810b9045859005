/*
 * Posts JSON to a Discord webhook and sorts the reply into a WebhookAnswer its sender can act on.
 * postToWebhook() starts the request and returns at once; when the reply finishes, answerOf()
 * reads the status and body, limitsOf() adds the rate limits, and `done` gets the result. The
 * functions that check or mask a URL stand apart from this path: posting does not call them.
 */
#include "server/webhook_post.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>

namespace {

std::optional<double> headerSeconds(const QNetworkReply &reply, const char *name)
{
    bool ok = false;
    const double value = reply.rawHeader(name).toDouble(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

RateLimitAnswer limitsOf(const QNetworkReply &reply, const QByteArray &body)
{
    RateLimitAnswer limits;
    bool ok = false;
    const long long remaining = reply.rawHeader("X-RateLimit-Remaining").toLongLong(&ok);
    // Left unset when the header does not parse: a 0 here would read as an empty bucket in
    // nextPostAllowed().
    if (ok)
        limits.remaining = remaining;
    limits.resetAfterSeconds = headerSeconds(reply, "X-RateLimit-Reset-After");
    if (reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 429)
        return limits;
    // The body's time is preferred to the header's. A body that is not JSON yields an empty
    // object, so the lookup finds no number and the header is tried.
    const QJsonValue retryAfter = QJsonDocument::fromJson(body).object().value(QStringLiteral("retry_after"));
    limits.retryAfterSeconds =
        retryAfter.isDouble() ? std::optional(retryAfter.toDouble()) : headerSeconds(reply, "Retry-After");
    // A 429 that says no time still asks for a wait.
    if (!limits.retryAfterSeconds)
        limits.retryAfterSeconds = 1.0;
    return limits;
}

WebhookAnswer answerOf(QNetworkReply &reply)
{
    // Reading drains the reply, so the body is taken once here and handed on to limitsOf().
    const QByteArray body = reply.readAll();
    WebhookAnswer answer;
    answer.status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.limits = limitsOf(reply, body);
    const int status = answer.status;
    if (status >= 200 && status < 300) {
        answer.kind = WebhookAnswer::Kind::Sent;
    } else if (status == 429) {
        answer.kind = WebhookAnswer::Kind::RateLimited;
        answer.reason = QCoreApplication::translate("WebhookPost", "Discord asked to wait (HTTP 429).");
    } else if (status == 404) {
        answer.kind = WebhookAnswer::Kind::Gone;
        answer.reason = QCoreApplication::translate(
            "WebhookPost", "The webhook does not exist (HTTP 404): it was deleted in Discord, or the URL is wrong.");
    } else if (status == 401 || status == 403) {
        answer.kind = WebhookAnswer::Kind::Refused;
        answer.reason = QCoreApplication::translate(
                            "WebhookPost", "Discord refused the webhook's token (HTTP %1): copy the URL again.")
                            .arg(status);
    } else if (status >= 400 && status < 500) {
        answer.kind = WebhookAnswer::Kind::Rejected;
        answer.reason =
            QCoreApplication::translate("WebhookPost", "Discord refused the message (HTTP %1).").arg(status);
    } else if (status >= 500) {
        // The kind stays at its default, Unreachable, so a 5xx counts as worth another try.
        answer.reason = QCoreApplication::translate("WebhookPost", "Discord had a problem (HTTP %1).").arg(status);
    } else if (status >= 300) {
        // Only 300 to 399 gets here, as the branches above have taken 400 and up. Such a status
        // arrives because the post follows no redirect.
        answer.kind = WebhookAnswer::Kind::Rejected;
        answer.reason = QCoreApplication::translate(
                            "WebhookPost", "The webhook URL redirects elsewhere (HTTP %1): copy it again from Discord.")
                            .arg(status);
    } else {
        // With no HTTP response the status attribute is unset and toInt() gives 0, which ends here
        // with the kind still Unreachable and Qt's own error text as the reason.
        answer.reason =
            QCoreApplication::translate("WebhookPost", "Discord could not be reached: %1").arg(reply.errorString());
    }
    return answer;
}

}  // namespace

std::optional<QString> webhookUrlProblem(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return QCoreApplication::translate("WebhookPost", "This is not a URL: copy the webhook's URL from Discord.");
    if (url.scheme() != QLatin1String("https"))
        return QCoreApplication::translate(
            "WebhookPost", "A webhook URL starts with https://, so that its token is never sent in the clear.");
    // The version part is optional: /api/webhooks/12/ab-C and /api/v10/webhooks/12/ab-C/ both
    // match, while a further path segment after the token does not.
    static const QRegularExpression path(QStringLiteral("^/api(/v\\d+)?/webhooks/\\d+/[A-Za-z0-9_-]+/?$"));
    if (!path.match(url.path()).hasMatch() || !url.userInfo().isEmpty())
        return QCoreApplication::translate(
            "WebhookPost", "A webhook URL looks like https://discord.com/api/webhooks/<number>/<token>.");
    return std::nullopt;
}

bool isDiscordHost(const QUrl &url)
{
    // A host matches whole or after a dot, so canary.discord.com passes and notdiscord.com does
    // not.
    const QString host = url.host().toLower();
    for (const QString &discord : {QStringLiteral("discord.com"), QStringLiteral("discordapp.com")})
        if (host == discord || host.endsWith(QLatin1Char('.') + discord))
            return true;
    return false;
}

QString maskedWebhookUrl(const QUrl &url)
{
    const QString path = url.path();
    // A slash at the very end is skipped by searching from the character before it; otherwise the
    // token would count as part of the shown path. Both /api/webhooks/12/abc and
    // /api/webhooks/12/abc/ are cut after "12/".
    const qsizetype tokenStart = path.lastIndexOf(QLatin1Char('/'), path.endsWith(QLatin1Char('/')) ? -2 : -1);
    const QString shownPath = tokenStart < 0 ? path : path.left(tokenStart + 1) + QStringLiteral("••••••");
    // Put together from its parts, so a query or fragment is left out of the masked text.
    return url.scheme() + QStringLiteral("://") + url.authority() + shownPath;
}

void postToWebhook(QNetworkAccessManager &network, const QUrl &url, const QByteArray &json, QObject *context,
                   std::function<void(const WebhookAnswer &answer)> done)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    // A redirect then comes back as a plain 3xx answer, which answerOf() reports as Rejected, and
    // the message is not sent on to another address.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(static_cast<int>(std::chrono::milliseconds(kWebhookPostTimeLimit).count()));
    QNetworkReply *reply = network.post(request, json);
    // A post still under way goes with the one who waits for it, unanswered.
    reply->setParent(context);
    QObject::connect(reply, &QNetworkReply::finished, context, [reply, done = std::move(done)] {
        // Deletion waits for the event loop because the reply is still emitting this signal and
        // answerOf() has yet to read it.
        reply->deleteLater();
        done(answerOf(*reply));
    });
}
