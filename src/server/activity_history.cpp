#include "server/activity_history.h"

#include "platform/file_writing.h"
#include "server/install_dir_key.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Far above what the bounded history takes: a larger file is not one of ours.
constexpr qint64 kMaxFileSize = qint64(16) << 20;

QJsonObject toJson(const ActivityHistory::Event &event)
{
    return {{QStringLiteral("time"), event.time.toString(Qt::ISODateWithMs)},
            {QStringLiteral("what"), event.what},
            {QStringLiteral("reason"), event.reason}};
}

ActivityHistory::Event fromJson(const QJsonObject &object)
{
    return {QDateTime::fromString(object.value(QStringLiteral("time")).toString(), Qt::ISODateWithMs),
            object.value(QStringLiteral("what")).toString(), object.value(QStringLiteral("reason")).toString()};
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
    events.prepend({time, what, reason});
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
    if (m_filePath.isEmpty())
        return;
    QFile file(m_filePath);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileSize)
        return;
    const QJsonArray servers =
        QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("servers")).toArray();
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

void ActivityHistory::write()
{
    if (m_filePath.isEmpty())
        return;
    QJsonArray servers;
    for (auto server = m_events.cbegin(); server != m_events.cend(); ++server) {
        QJsonArray events;
        for (const Event &event : server.value())
            events.append(toJson(event));
        servers.append(QJsonObject{{QStringLiteral("installDir"), m_directories.value(server.key())},
                                   {QStringLiteral("events"), events}});
    }
    const QByteArray text = QJsonDocument(QJsonObject{{QStringLiteral("servers"), servers}}).toJson();
    // The folder is made with the first event, so that nothing is left where nothing happened.
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    // A failed write leaves the old history.
    m_writeFailure = writeWholeFile(m_filePath, text).value_or(QString());
}
