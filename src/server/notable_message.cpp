#include "server/notable_message.h"

#include "server/discord_text.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

namespace {

QString tr(const char *text) { return QCoreApplication::translate("NotableMessage", text); }

// Discord's limits on an embed's title and description, in characters.
constexpr std::size_t kTitleLimit = 256;
constexpr std::size_t kDescriptionLimit = 4096;

QString safe(const QString &text, std::size_t limit)
{
    return QString::fromStdString(cutToCharacters(discordSafeText(text.toStdString()), limit));
}

QString shortTime(const QDateTime &time) { return QLocale().toString(time.time(), QLocale::ShortFormat); }

QByteArray withEmbed(const QString &title, const QString &text, std::uint32_t colour, const QDateTime &time)
{
    QJsonObject embed{
        {QStringLiteral("title"), safe(title, kTitleLimit)},
        {QStringLiteral("color"), static_cast<qint64>(colour)},
        {QStringLiteral("timestamp"), time.toUTC().toString(Qt::ISODateWithMs)},
        {QStringLiteral("footer"), QJsonObject{{QStringLiteral("text"), QStringLiteral("Harbrix")}}},
    };
    if (!text.isEmpty())
        embed.insert(QStringLiteral("description"), safe(text, kDescriptionLimit));
    const QJsonObject message{
        {QStringLiteral("embeds"), QJsonArray{embed}},
        {QStringLiteral("allowed_mentions"), QJsonObject{{QStringLiteral("parse"), QJsonArray{}}}},
    };
    return QJsonDocument(message).toJson(QJsonDocument::Compact);
}

}  // namespace

QString notableKindTitle(NotableKind kind)
{
    switch (kind) {
    case NotableKind::ServerReady:
        return tr("Up: players can join");
    case NotableKind::StoppedByHost:
        return tr("Stopped");
    case NotableKind::Crashed:
        return tr("Crashed");
    case NotableKind::RestartedAfterCrash:
        return tr("Started again after a crash");
    case NotableKind::CrashRestartsGivenUp:
        return tr("Crash restarts given up: it stays down");
    case NotableKind::RestartWarning:
        return tr("Restart warning");
    case NotableKind::UpdateFound:
        return tr("Update found");
    case NotableKind::UpdateInstalled:
        return tr("Update installed");
    case NotableKind::UpdateFailed:
        return tr("Update failed: the server is down");
    case NotableKind::BackupFailed:
        return tr("Backup failed");
    case NotableKind::RestoreDone:
        return tr("Backup restored");
    case NotableKind::ConnectionCheckFailed:
        return tr("Connection check failed");
    case NotableKind::PlayerJoined:
        return tr("Player joined");
    case NotableKind::PlayerLeft:
        return tr("Player left");
    }
    return {};
}

QString notableMessageTitle(const NotableMessage &message)
{
    const QString title = message.serverName + QStringLiteral(": ") + notableKindTitle(message.kind);
    return message.count > 1 ? tr("%1 (×%2)").arg(title).arg(message.count) : title;
}

QString notableMessageText(const NotableMessage &message)
{
    if (message.count <= 1)
        return message.detail;
    return tr("%1 times between %2 and %3. The last: %4")
        .arg(QString::number(message.count), shortTime(message.time), shortTime(message.lastTime), message.detail);
}

QByteArray discordMessageJson(const NotableMessage &message)
{
    return withEmbed(notableMessageTitle(message), notableMessageText(message), notableKindColour(message.kind),
                     message.lastTime.isValid() ? message.lastTime : message.time);
}

QByteArray discordTestMessageJson(const QDateTime &time)
{
    return withEmbed(tr("Harbrix test message"),
                     tr("This webhook works: Harbrix will post its servers' news in this channel."), 0x3498DB, time);
}
