#include "server/server_owner.h"

#include "platform/native_path.h"
#include "server/activity_history.h"
#include "server/process_run.h"
#include "server/server_log_location.h"

#include <QDebug>

ServerOwner::ServerOwner(std::string installDir, ActivityHistory &history, QObject *parent)
    : QObject(parent), m_installDir(std::move(installDir)), m_history(history), m_since(QDateTime::currentDateTime())
{
}

bool ServerOwner::isRunning() const { return m_run && m_run->isRunning(); }

void ServerOwner::followRun(ProcessRun &run, const FilePosition &logStart)
{
    m_run = &run;
    m_lastLogLines.clear();
    delete m_log;
    m_log = new LogFollower(nativePath(serverLogFilePath(m_installDir)), logStart, this);
    connect(m_log, &LogFollower::linesArrived, this, &ServerOwner::readLog);
    connect(&run, &ProcessRun::ended, this, &ServerOwner::runEnded);
    transition(ServerState::Starting, QStringLiteral("Started: %1.").arg(QString::fromStdString(m_installDir)));
    m_log->start();
}

void ServerOwner::stopBegan()
{
    if (m_state == ServerState::Stopping || !isRunning())
        return;
    m_stateBeforeStop = m_state;
    transition(ServerState::Stopping, QStringLiteral("A safe stop was asked for."));
}

void ServerOwner::stopFailed(const QString &reason)
{
    if (m_state != ServerState::Stopping || !isRunning())
        return;
    transition(m_stateBeforeStop, QStringLiteral("The stop failed, so the server runs on: %1").arg(reason));
}

void ServerOwner::readLog(const QByteArray &lines)
{
    for (const QByteArray &line : lines.split('\n')) {
        const QByteArray text = line.trimmed();
        if (text.isEmpty())
            continue;
        m_lastLogLines.append(QString::fromUtf8(text));
        if (m_lastLogLines.size() > kKeptLogLines)
            m_lastLogLines.removeFirst();
    }
    if (m_state == ServerState::Starting && logSays(std::string_view(lines.constData(), lines.size()), kReadyLogText))
        transition(ServerState::Ready, QStringLiteral("Its log says it takes players."));
}

void ServerOwner::runEnded()
{
    if (!m_run || sender() != m_run)
        return;
    // What the log said last belongs to this run.
    if (m_log)
        m_log->readNow();
    const ProcessRun &run = *m_run;
    if (run.state() == ProcessRun::State::FailedToStart)
        return transition(ServerState::Stopped, QStringLiteral("It could not be started: %1").arg(run.startError()));
    if (m_state == ServerState::Stopping)
        return transition(ServerState::Stopped, QStringLiteral("Stopped by a safe stop (%1).").arg(run.howItEnded()));
    if (run.wasEndedByForce())
        return transition(ServerState::Stopped, QStringLiteral("Ended by force (%1).").arg(run.howItEnded()));
    if (m_state == ServerState::Starting)
        return transition(ServerState::Crashed,
                          QStringLiteral("It ended before it was ready (%1): the start failed.").arg(run.howItEnded()));
    transition(ServerState::Crashed, QStringLiteral("It ended without being asked to (%1).").arg(run.howItEnded()));
}

void ServerOwner::transition(ServerState to, const QString &reason)
{
    if (!canChangeServerState(m_state, to)) {
        qWarning().noquote() << "Server state change refused:" << serverStateName(m_state).data() << "->"
                             << serverStateName(to).data() << reason;
        return;
    }
    m_state = to;
    m_reason = reason;
    m_since = QDateTime::currentDateTime();
    m_history.record(m_installDir, QString::fromUtf8(serverStateName(to).data()), reason, m_since);
    emit stateChanged(to, reason);
}
