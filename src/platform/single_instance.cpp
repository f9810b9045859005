#include "platform/single_instance.h"

#include "platform/foreground_permission.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

namespace {

const QByteArray kComeForward = QByteArrayLiteral("come forward\n");
const QByteArray kComing = QByteArrayLiteral("coming\n");
// A caller that sends nothing is let go after this: the next start must not wait on it.
constexpr std::chrono::seconds kCallerLimit(5);
// How soon a holder that does not listen yet is asked again: it listens within a frame or two.
constexpr std::chrono::milliseconds kAskAgainAfter(20);

}  // namespace

SingleInstance::SingleInstance(QString folder, QObject *parent)
    : QObject(parent), m_folder(std::move(folder)), m_lock(QDir(m_folder).filePath(QStringLiteral("harbrix.lock")))
{
    // Held for as long as the application runs: only an ended holder makes it stale, never its age.
    m_lock.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::serverNameFor(const QString &folder)
{
    // The folder is the user's own, so the name is too; hashed, as a name has
    // no room for a path (a Unix socket's path is short, a pipe's name has no separators).
    const QByteArray path = QDir(folder).absolutePath().toUtf8();
    return QStringLiteral("harbrix-") +
           QString::fromLatin1(QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex().left(32));
}

SingleInstance::Outcome SingleInstance::acquire()
{
    const Outcome outcome = takeLock();
    if (outcome == Outcome::First)
        listen();
    return outcome;
}

SingleInstance::Outcome SingleInstance::takeLock()
{
    if (!QDir().mkpath(m_folder)) {
        m_failure = tr("Cannot create the folder %1.").arg(QDir::toNativeSeparators(m_folder));
        return Outcome::Unguarded;
    }
    // A lock whose holder has ended is removed and taken by tryLock itself.
    if (m_lock.tryLock())
        return Outcome::First;
    if (m_lock.error() == QLockFile::LockFailedError)
        return Outcome::AnotherRuns;
    m_failure = tr("Cannot write the lock file in %1.").arg(QDir::toNativeSeparators(m_folder));
    return Outcome::Unguarded;
}

void SingleInstance::listen()
{
    if (m_server || !m_lock.isLocked())
        return;
    const QString name = serverNameFor(m_folder);
    // Only the lock's holder listens: a name still there was left by one that ended without closing it.
    QLocalServer::removeServer(name);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::answerNextCaller);
    if (!m_server->listen(name))
        m_failure = tr("Cannot listen for Harbrix started again: %1").arg(m_server->errorString());
}

void SingleInstance::answerNextCaller()
{
    while (QLocalSocket *caller = m_server->nextPendingConnection()) {
        connect(caller, &QLocalSocket::disconnected, caller, &QObject::deleteLater);
        QTimer::singleShot(kCallerLimit, caller, [caller] { caller->abort(); });
        connect(caller, &QLocalSocket::readyRead, this, [this, caller] {
            if (caller->bytesAvailable() < kComeForward.size())
                return;
            const bool asked = caller->read(kComeForward.size()) == kComeForward;
            if (asked)
                caller->write(kComing);
            caller->disconnectFromServer();
            if (asked)
                emit comeForwardAsked();
        });
    }
}

void SingleInstance::askFirstToComeForward(std::chrono::milliseconds limit)
{
    if (m_asking)
        return;
    qint64 firstProcess = 0;
    QString host;
    QString application;
    m_firstHoldsLock = m_lock.getLockInfo(&firstProcess, &host, &application);
    if (m_firstHoldsLock)
        letProcessComeForward(firstProcess);
    m_asking = new QLocalSocket(this);
    auto *timer = new QTimer(m_asking);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [this] { endAsk(); });
    connect(m_asking, &QLocalSocket::connected, this, [this] { m_asking->write(kComeForward); });
    connect(m_asking, &QLocalSocket::readyRead, this, [this] {
        if (m_asking->bytesAvailable() >= kComing.size())
            endAsk();
    });
    // The answer may have come in with the first one's closing. Queued, as a
    // missing first one is told at once, inside connectToServer.
    connect(
        m_asking, &QLocalSocket::errorOccurred, this,
        [this](QLocalSocket::LocalSocketError error) {
            const bool notListeningYet =
                error == QLocalSocket::ServerNotFoundError || error == QLocalSocket::ConnectionRefusedError;
            if (!m_askEnded && notListeningYet && m_firstHoldsLock)
                return QTimer::singleShot(kAskAgainAfter, m_asking, [this] { connectToFirst(); });
            endAsk();
        },
        Qt::QueuedConnection);
    timer->start(limit);
    connectToFirst();
}

void SingleInstance::connectToFirst()
{
    if (m_askEnded)
        return;
    m_asking->abort();
    m_asking->connectToServer(serverNameFor(m_folder));
}

void SingleInstance::endAsk()
{
    if (m_askEnded)
        return;
    m_askEnded = true;
    const bool taken = m_asking->bytesAvailable() >= kComing.size() && m_asking->read(kComing.size()) == kComing;
    m_asking->abort();
    m_asking->deleteLater();
    emit forwardAskEnded(taken);
}
