/*
 * Turns a NotableMessage into words and into the JSON body of a Discord webhook post. The title
 * and text functions choose between a single event and a burst by the count, and
 * discordMessageJson hands their results to withEmbed, which escapes, cuts and wraps them. Called
 * on their own, those two functions return unescaped text. The test message takes the same path
 * through withEmbed, with fixed words.
 */
#include "server/notable_message.h"

#include "server/discord_text.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

namespace {

// Discord's limits on an embed's title and description, in characters.
constexpr std::size_t kTitleLimit = 256;
constexpr std::size_t kDescriptionLimit = 4096;

// Escapes before it cuts, so the limit holds for the text as sent: a title cut to 256 characters
// first could grow past the limit again through its escapes.
QString safe(const QString &text, std::size_t limit)
{
    return QString::fromStdString(cutToCharacters(discordSafeText(text.toStdString()), limit));
}

QString shortTime(const QDateTime &time) { return QLocale().toString(time.time(), QLocale::ShortFormat); }

// The time is converted to UTC so that its ISO form ends in Z; a local QDateTime would be written
// without an offset and could be read as another moment.
QByteArray withEmbed(const QString &title, const QString &text, std::uint32_t colour, const QDateTime &time)
{
    QJsonObject embed{
        {QStringLiteral("title"), safe(title, kTitleLimit)},
        {QStringLiteral("color"), static_cast<qint64>(colour)},
        {QStringLiteral("timestamp"), time.toUTC().toString(Qt::ISODateWithMs)},
        {QStringLiteral("footer"), QJsonObject{{QStringLiteral("text"), QStringLiteral("Harbrix")}}},
    };
    // An event without detail leaves the field out instead of sending it blank.
    if (!text.isEmpty())
        embed.insert(QStringLiteral("description"), safe(text, kDescriptionLimit));
    // The empty parse list tells Discord to act on no mentions, so an @everyone inside a server
    // name or a detail pings nobody.
    const QJsonObject message{
        {QStringLiteral("embeds"), QJsonArray{embed}},
        {QStringLiteral("allowed_mentions"), QJsonObject{{QStringLiteral("parse"), QJsonArray{}}}},
    };
    return QJsonDocument(message).toJson(QJsonDocument::Compact);
}

}  // namespace

QString notableKindTitle(NotableKind kind)
{
    // There is no default label, so a compiler that checks enum switches can point out a kind
    // without a title. The empty string at the end is for a value outside the enumerators.
    switch (kind) {
    case NotableKind::ServerReady:
        return QCoreApplication::translate("NotableMessage", "Up: players can join");
    case NotableKind::StoppedByHost:
        return QCoreApplication::translate("NotableMessage", "Stopped");
    case NotableKind::Crashed:
        return QCoreApplication::translate("NotableMessage", "Crashed");
    case NotableKind::RestartedAfterCrash:
        return QCoreApplication::translate("NotableMessage", "Started again after a crash");
    case NotableKind::CrashRestartsGivenUp:
        return QCoreApplication::translate("NotableMessage", "Crash restarts given up: it stays down");
    case NotableKind::RestartWarning:
        return QCoreApplication::translate("NotableMessage", "Restart warning");
    case NotableKind::UpdateFound:
        return QCoreApplication::translate("NotableMessage", "Update found");
    case NotableKind::UpdateInstalled:
        return QCoreApplication::translate("NotableMessage", "Update installed");
    case NotableKind::UpdateFailed:
        return QCoreApplication::translate("NotableMessage", "Update failed: the server is down");
    case NotableKind::BackupFailed:
        return QCoreApplication::translate("NotableMessage", "Backup failed");
    case NotableKind::RestoreDone:
        return QCoreApplication::translate("NotableMessage", "Backup restored");
    case NotableKind::ConnectionCheckFailed:
        return QCoreApplication::translate("NotableMessage", "Connection check failed");
    case NotableKind::PlayerJoined:
        return QCoreApplication::translate("NotableMessage", "Player joined");
    case NotableKind::PlayerLeft:
        return QCoreApplication::translate("NotableMessage", "Player left");
    case NotableKind::UsageWarning:
        return QCoreApplication::translate("NotableMessage", "Running short of memory or disk space");
    }
    return {};
}

QString notableMessageTitle(const NotableMessage &message)
{
    const QString title = message.serverName + QStringLiteral(": ") + notableKindTitle(message.kind);
    return message.count > 1 ? QCoreApplication::translate("NotableMessage", "%1 (×%2)").arg(title).arg(message.count)
                             : title;
}

// A count of 3 with times 20:05 and 20:15 reads "3 times between 20:05 and 20:15. The last: ...",
// in the locale's short time format. The values go into a single arg() call, which fills them in
// together, so a "%1" inside the detail stays as it is.
QString notableMessageText(const NotableMessage &message)
{
    if (message.count <= 1)
        return message.detail;
    return QCoreApplication::translate("NotableMessage", "%1 times between %2 and %3. The last: %4")
        .arg(QString::number(message.count), shortTime(message.time), shortTime(message.lastTime), message.detail);
}

QByteArray discordMessageJson(const NotableMessage &message)
{
    // A burst is stamped with its last event's time; the first one's stands in when lastTime was
    // not set.
    return withEmbed(notableMessageTitle(message), notableMessageText(message), notableKindColour(message.kind),
                     message.lastTime.isValid() ? message.lastTime : message.time);
}

QByteArray discordTestMessageJson(const QDateTime &time)
{
    return withEmbed(QCoreApplication::translate("NotableMessage", "Harbrix test message"),
                     QCoreApplication::translate(
                         "NotableMessage", "This webhook works: Harbrix will post its servers' news in this channel."),
                     0x3498DB, time);
}
