#include "server/activity_history.h"

#include "platform/file_writing.h"
#include "server/install_dir_key.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

// What the application reads back at its start: a larger file is not one of
// ours, and the writer never writes one.
constexpr qint64 kMaxFileSize = qint64(16) << 20;
// Where a file that cannot be read is set aside, the first of these that is free.
constexpr int kSetAsideNames = 10;

// `text` cut to `limit` characters, its end marked; a character made of two
// halves is never cut between them.
QString bounded(const QString &text, qsizetype limit)
{
    if (text.size() <= limit)
        return text;
    qsizetype kept = limit - 1;
    if (text.at(kept - 1).isHighSurrogate())
        --kept;
    return text.left(kept) + QChar(0x2026);
}

ActivityHistory::Event boundedEvent(const QDateTime &time, const QString &what, const QString &reason)
{
    return {time, bounded(what, ActivityHistory::kMaxWhatLength), bounded(reason, ActivityHistory::kMaxReasonLength)};
}

QJsonObject toJson(const ActivityHistory::Event &event)
{
    return {{QStringLiteral("time"), event.time.toString(Qt::ISODateWithMs)},
            {QStringLiteral("what"), event.what},
            {QStringLiteral("reason"), event.reason}};
}

ActivityHistory::Event fromJson(const QJsonObject &object)
{
    return boundedEvent(QDateTime::fromString(object.value(QStringLiteral("time")).toString(), Qt::ISODateWithMs),
                        object.value(QStringLiteral("what")).toString(),
                        object.value(QStringLiteral("reason")).toString());
}

// What an event takes in the file, but for its indentation.
qint64 writtenSize(const ActivityHistory::Event &event)
{
    return QJsonDocument(toJson(event)).toJson(QJsonDocument::Compact).size();
}

}  // namespace

ActivityHistory::ActivityHistory(QString filePath, QObject *parent) : QObject(parent), m_filePath(std::move(filePath))
{
    read();
}

void ActivityHistory::record(const std::string &installDir, const QString &what, const QString &reason,
                             const QDateTime &time)
{
    const QString key = installDirKey(installDir);
    QList<Event> &events = m_events[key];
    events.prepend(boundedEvent(time, what, reason));
    if (events.size() > kKeptPerServer)
        events.resize(kKeptPerServer);
    m_directories[key] = QString::fromStdString(installDir);
    write();
    emit recorded(key);
}

QList<ActivityHistory::Event> ActivityHistory::of(const std::string &installDir) const
{
    return m_events.value(installDirKey(installDir));
}

void ActivityHistory::read()
{
    if (m_filePath.isEmpty() || !QFileInfo::exists(m_filePath))
        return;
    QFile file(m_filePath);
    if (!file.open(QIODevice::ReadOnly))
        return keepOff(tr("The history in %1 cannot be opened: %2").arg(m_filePath, file.errorString()));
    // Windows renames no file that is open: it is closed before it may be set aside.
    const bool tooLarge = file.size() > kMaxFileSize;
    const QJsonDocument document = tooLarge ? QJsonDocument() : QJsonDocument::fromJson(file.readAll());
    file.close();
    if (tooLarge || !document.isObject())
        return setAside();
    const QJsonArray servers = document.object().value(QStringLiteral("servers")).toArray();
    for (const QJsonValue &server : servers) {
        const QString directory = server.toObject().value(QStringLiteral("installDir")).toString();
        const QString key = installDirKey(directory.toStdString());
        QList<Event> events;
        for (const QJsonValue &event : server.toObject().value(QStringLiteral("events")).toArray()) {
            if (events.size() == kKeptPerServer)
                break;
            events.append(fromJson(event.toObject()));
        }
        m_events.insert(key, events);
        m_directories.insert(key, directory);
    }
}

void ActivityHistory::setAside()
{
    for (int attempt = 1; attempt <= kSetAsideNames; ++attempt) {
        const QString aside = m_filePath + QStringLiteral(".unreadable") +
                              (attempt == 1 ? QString() : QStringLiteral(".%1").arg(attempt));
        if (QFileInfo::exists(aside))
            continue;
        if (QFile::rename(m_filePath, aside)) {
            m_setAsideFile = aside;
            return;
        }
        break;
    }
    keepOff(tr("The history in %1 cannot be read, nor set aside.").arg(m_filePath));
}

void ActivityHistory::keepOff(const QString &why)
{
    // What it holds may be the only record of the servers: a new history never replaces it.
    m_writeFailure = why;
    m_filePath.clear();
}

QByteArray ActivityHistory::serialized() const
{
    QJsonArray servers;
    for (auto server = m_events.cbegin(); server != m_events.cend(); ++server) {
        QJsonArray events;
        for (const Event &event : server.value())
            events.append(toJson(event));
        servers.append(QJsonObject{{QStringLiteral("installDir"), m_directories.value(server.key())},
                                   {QStringLiteral("events"), events}});
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("servers"), servers}}).toJson();
}

void ActivityHistory::dropOldest(qint64 bytes)
{
    while (bytes > 0) {
        auto oldest = m_events.end();
        for (auto server = m_events.begin(); server != m_events.end(); ++server) {
            if (!server->isEmpty() && (oldest == m_events.end() || server->last().time < oldest->last().time))
                oldest = server;
        }
        if (oldest == m_events.end())
            return;
        bytes -= writtenSize(oldest->takeLast());
        if (oldest->isEmpty()) {
            m_directories.remove(oldest.key());
            m_events.erase(oldest);
        }
    }
}

void ActivityHistory::write()
{
    if (m_filePath.isEmpty())
        return;
    // Each reason is bounded, so that even at their longest the full histories
    // of a few servers fit what is read back; beyond that, the oldest events of
    // all go first.
    QByteArray text = serialized();
    while (text.size() > kMaxFileSize && !m_events.isEmpty()) {
        dropOldest(text.size() - kMaxFileSize);
        text = serialized();
    }
    // The folder is made with the first event, so that nothing is left where nothing happened.
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    // A failed write leaves the old history.
    const Result<Done> written = writeWholeFile(m_filePath, text);
    m_writeFailure = written ? QString() : written.failure().reason;
}
