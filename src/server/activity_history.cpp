#include "server/activity_history.h"

#include "platform/file_writing.h"
#include "server/install_dir_key.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <optional>

namespace {

// What the application reads back of one file at its start: a larger file is
// not one of ours, and the writer never writes one.
constexpr qint64 kMaxFileSize = qint64(16) << 20;
// Where a file is set aside, the first of these that is free.
constexpr int kSetAsideNames = 10;

// The most a server's file can take, indented: a character of a text takes
// at most six bytes (`\u001f`), an event's time, names and indentation less
// than 256 more, and an install directory is at most Windows' longest path.
constexpr qint64 kMaxEventSize = 6 * (ActivityHistory::kMaxReasonLength + ActivityHistory::kMaxWhatLength) + 256;
constexpr qint64 kMaxDirectoryLength = 32767;
static_assert(ActivityHistory::kKeptPerServer * kMaxEventSize + 6 * kMaxDirectoryLength + 1024 <= kMaxFileSize,
              "a server's full history must fit what is read back");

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

// A server as a file holds it, and as the single file of earlier versions
// held each of its servers.
QString directoryOf(const QJsonObject &server) { return server.value(QStringLiteral("installDir")).toString(); }

QList<ActivityHistory::Event> eventsOf(const QJsonObject &server)
{
    QList<ActivityHistory::Event> events;
    for (const QJsonValue &event : server.value(QStringLiteral("events")).toArray()) {
        if (events.size() == ActivityHistory::kKeptPerServer)
            break;
        events.append(fromJson(event.toObject()));
    }
    return events;
}

QByteArray fileText(const QString &directory, const QList<ActivityHistory::Event> &events)
{
    QJsonArray kept;
    for (const ActivityHistory::Event &event : events)
        kept.append(toJson(event));
    return QJsonDocument(QJsonObject{{QStringLiteral("installDir"), directory}, {QStringLiteral("events"), kept}})
        .toJson();
}

// Named after the key, so that any folder's name makes a name that every
// system takes, the same at every start.
QString fileNameOf(const QString &key)
{
    const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256);
    return QString::fromLatin1(hash.left(16).toHex()) + QStringLiteral(".json");
}

// The object a history file holds; none when it is not one of ours (too
// large, not JSON, not an object); why not when it cannot be opened.
Result<std::optional<QJsonObject>> readObject(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failure{file.errorString()};
    if (file.size() > kMaxFileSize)
        return std::optional<QJsonObject>();
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject())
        return std::optional<QJsonObject>();
    return std::optional<QJsonObject>(document.object());
}

// Renames `path` to `<path><suffix>`, or to `.2`, `.3`... after it when that
// is taken; the new path, or empty when it could not be renamed.
QString setAside(const QString &path, const QString &suffix)
{
    for (int attempt = 1; attempt <= kSetAsideNames; ++attempt) {
        const QString aside = path + suffix + (attempt == 1 ? QString() : QStringLiteral(".%1").arg(attempt));
        if (QFileInfo::exists(aside))
            continue;
        return QFile::rename(path, aside) ? aside : QString();
    }
    return {};
}

}  // namespace

ActivityHistory::ActivityHistory(QString filePath, QObject *parent) : QObject(parent), m_singleFile(std::move(filePath))
{
    if (m_singleFile.isEmpty())
        return;
    const QFileInfo single(m_singleFile);
    m_folder = single.suffix().isEmpty() ? m_singleFile + QStringLiteral("-servers")
                                         : single.dir().filePath(single.completeBaseName());
    readServers();
    carryOverSingleFile();
}

void ActivityHistory::record(const std::string &installDir, const QString &what, const QString &reason,
                             const QDateTime &time)
{
    const QString key = installDirKey(installDir);
    auto server = m_servers.find(key);
    if (server == m_servers.end())
        server = m_servers.insert(key, Server{{}, {}, fileNameOf(key)});
    server->directory = QString::fromStdString(installDir);
    server->events.prepend(boundedEvent(time, what, reason));
    if (server->events.size() > kKeptPerServer)
        server->events.resize(kKeptPerServer);
    write(*server);
    emit recorded(key);
}

QList<ActivityHistory::Event> ActivityHistory::of(const std::string &installDir) const
{
    return m_servers.value(installDirKey(installDir)).events;
}

void ActivityHistory::readServers()
{
    const QDir folder(m_folder);
    for (const QString &name : folder.entryList({QStringLiteral("*.json")}, QDir::Files)) {
        const QString path = folder.filePath(name);
        const Result<std::optional<QJsonObject>> object = readObject(path);
        if (!object) {
            // Which server it holds is not known: no server's events replace it.
            m_keptOffFiles.insert(name,
                                  tr("The history in %1 cannot be opened: %2").arg(path, object.failure().reason));
            continue;
        }
        const QString directory = object.value() ? directoryOf(*object.value()) : QString();
        if (directory.isEmpty()) {
            const QString aside = setAside(path, QStringLiteral(".unreadable"));
            if (aside.isEmpty())
                m_keptOffFiles.insert(name, tr("The history in %1 cannot be read, nor set aside.").arg(path));
            else
                m_setAsideFile = aside;
            continue;
        }
        Server server{directory, eventsOf(*object.value()), name};
        // Two files of one folder (two names of it that are one folder now): the one written last holds its history.
        const QString key = installDirKey(directory.toStdString());
        const auto known = m_servers.constFind(key);
        if (known == m_servers.cend() || known->events.isEmpty() ||
            (!server.events.isEmpty() && known->events.front().time < server.events.front().time))
            m_servers.insert(key, server);
    }
}

void ActivityHistory::carryOverSingleFile()
{
    if (!QFileInfo::exists(m_singleFile))
        return;
    const Result<std::optional<QJsonObject>> object = readObject(m_singleFile);
    if (!object)
        return keepAllOff(tr("The history in %1 cannot be opened: %2").arg(m_singleFile, object.failure().reason));
    if (!object.value()) {
        m_setAsideFile = setAside(m_singleFile, QStringLiteral(".unreadable"));
        if (m_setAsideFile.isEmpty())
            keepAllOff(tr("The history in %1 cannot be read, nor set aside.").arg(m_singleFile));
        return;
    }
    QString failure;
    for (const QJsonValue &entry : object.value()->value(QStringLiteral("servers")).toArray()) {
        const QString directory = directoryOf(entry.toObject());
        const QString key = installDirKey(directory.toStdString());
        // One with a file of its own was carried over at an earlier start that
        // could not rename the single file, and may have had events since.
        if (directory.isEmpty() || m_servers.contains(key))
            continue;
        const Server &server = *m_servers.insert(key, Server{directory, eventsOf(entry.toObject()), fileNameOf(key)});
        if (!write(server) && failure.isEmpty())
            failure = m_writeFailure;
    }
    // Kept beside the folder, no longer read; while a server could not be
    // written, it is read again at the next start for those still missing.
    if (failure.isEmpty())
        setAside(m_singleFile, QStringLiteral(".carried-over"));
    else
        m_writeFailure = failure;
}

void ActivityHistory::keepAllOff(const QString &why)
{
    // What it holds may be the only record of the servers: a new history never replaces it.
    m_writeFailure = why;
    m_folder.clear();
}

bool ActivityHistory::write(const Server &server)
{
    if (m_folder.isEmpty())
        return false;
    if (const auto keptOff = m_keptOffFiles.constFind(server.fileName); keptOff != m_keptOffFiles.cend()) {
        m_writeFailure = *keptOff;
        return false;
    }
    // The folder is made with the first event, so that nothing is left where nothing happened.
    QDir().mkpath(m_folder);
    // A failed write leaves the server's file as it was.
    const Result<Done> written =
        writeWholeFile(QDir(m_folder).filePath(server.fileName), fileText(server.directory, server.events));
    m_writeFailure = written ? QString() : written.failure().reason;
    return bool(written);
}
