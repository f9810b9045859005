#include "server/server_owner.h"

#include "platform/duration_text.h"
#include "platform/native_path.h"
#include "server/activity_history.h"
#include "server/process_run.h"
#include "platform/clock.h"
#include "server/server_log_location.h"
#include "server/steam_build_ids.h"
#include "server/steamcmd_command_line.h"

#include <QCoreApplication>
#include <QDebug>
#include <QTimer>

#include <utility>

namespace {

// After this many checks in a row could not tell, the history says so again:
// not knowing has become how things stand, not one bad answer.
constexpr int kChecksNotedAgainAfter = 3;

QString stateText(ServerState state)
{
    // The names are literals, so each ends where its view does.
    return QCoreApplication::translate("ServerState", serverStateName(state).data());
}

}  // namespace

ServerOwner::ServerOwner(std::string installDir, ActivityHistory &history, Clock &clock, QObject *parent)
    : QObject(parent), m_installDir(std::move(installDir)), m_history(history), m_clock(clock),
      m_since(clock.nowAsDateTime()), m_restartWait(new QTimer(this))
{
    m_restartWait->setSingleShot(true);
    connect(m_restartWait, &QTimer::timeout, this, [this] {
        if (m_state != ServerState::WaitingToRestart)
            return;
        // The host asked for a crashed server to come back by itself, and the
        // restore is what the host asked for its world: the start waits for the
        // restore and then loads the world it left. The row's Cancel still keeps it down.
        if (m_worldHeld) {
            m_restartAfterRestore = true;
            return restate(tr("Its world is being restored: it is started again once the restore has ended."));
        }
        emit restartDue();
    });
}

WorldHold::WorldHold(ServerOwner &owner) : m_owner(&owner) { owner.holdWorld(); }

WorldHold::~WorldHold() { release(); }

void WorldHold::release()
{
    if (ServerOwner *owner = m_owner.data()) {
        m_owner.clear();
        owner->releaseWorld();
    }
}

Result<std::unique_ptr<WorldHold>> ServerOwner::beginRestore()
{
    if (const std::optional<QString> refusal = restoreRefusal())
        return Failure{*refusal};
    return std::make_unique<WorldHold>(*this);
}

std::optional<QString> ServerOwner::restoreRefusal() const
{
    const QString dir = QString::fromStdString(m_installDir);
    if (m_worldHeld)
        return tr("The world of %1 is being restored already: wait until that restore has finished.").arg(dir);
    if (isRunning() || m_state == ServerState::Starting || m_state == ServerState::Ready ||
        m_state == ServerState::Stopping)
        return tr("The server in %1 is running, and it writes its world as it runs and when it stops: stop it "
                  "before you restore a backup.")
            .arg(dir);
    if (m_state == ServerState::WaitingToRestart)
        return tr("The server in %1 crashed and is about to be started again: cancel its restart before you restore "
                  "a backup.")
            .arg(dir);
    if (m_state == ServerState::Updating)
        return tr("SteamCMD is installing or updating the server in %1: restore a backup once it has finished.")
            .arg(dir);
    return std::nullopt;
}

std::optional<QString> ServerOwner::worldBusyReason() const
{
    if (!m_worldHeld)
        return std::nullopt;
    return tr("The world of %1 is being restored; the server can be started or installed again once the restore "
              "has finished.")
        .arg(QString::fromStdString(m_installDir));
}

void ServerOwner::holdWorld()
{
    m_worldHeld = true;
    emit worldHoldChanged(true);
}

void ServerOwner::releaseWorld()
{
    if (!std::exchange(m_worldHeld, false))
        return;
    emit worldHoldChanged(false);
    if (std::exchange(m_restartAfterRestore, false) && m_state == ServerState::WaitingToRestart)
        emit restartDue();
}

void ServerOwner::setRestartAfterCrash(bool enabled) { m_restartAfterCrash = enabled; }

void ServerOwner::setRestartLimits(CrashRestartLimits limits) { m_restartLimits = limits; }

void ServerOwner::setSteamCmdDirectory(std::string directory, bool regularly)
{
    m_steamCmdDirectory = std::move(directory);
    m_checkRegularly = regularly;
}

void ServerOwner::setUpdateCheckInterval(std::chrono::milliseconds interval) { m_updateCheckInterval = interval; }

void ServerOwner::checkForUpdate()
{
    if (m_updateCheckRunning || m_steamCmdDirectory.empty())
        return;
    m_updateCheckRunning = true;
    auto *check = new UpdateCheck(m_steamCmdDirectory, m_installDir, this);
    connect(check, &UpdateCheck::finished, this, &ServerOwner::updateChecked);
    check->start();
}

std::optional<std::chrono::system_clock::time_point> ServerOwner::nextUpdateCheck() const
{
    if (!m_updateCheckWait)
        return std::nullopt;
    return m_nextUpdateCheck;
}

void ServerOwner::armUpdateCheck()
{
    m_nextUpdateCheck = m_clock.now() + m_updateCheckInterval;
    m_clock.callAt(m_nextUpdateCheck, m_updateCheckWait, [this] {
        checkForUpdate();
        armUpdateCheck();
    });
}

void ServerOwner::updateChecked(const Result<UpdateCheck::Builds> &checked)
{
    m_updateCheckRunning = false;
    if (!checked)
        return couldNotTellUpdate(checked.failure().reason);
    m_checksThatCouldNotTell = 0;
    const UpdateCheck::Builds &result = checked.value();
    m_publicBuild = result.latestBuild;
    const QString latest = QString::fromStdString(result.latestBuild);
    QString status;
    if (!result.installedBuild) {
        // Nothing to compare with: neither an update nor up to date, and what an earlier check found stays.
        status = tr("Installed build unknown: %1 names no build (the public build is %2)")
                     .arg(nativePath(appManifestPath(m_installDir, dedicatedServerAppId)), latest);
    } else {
        const QString installed = QString::fromStdString(*result.installedBuild);
        status = result.updateAvailable() ? tr("Update available (build %1 → %2)").arg(installed, latest)
                                          : tr("Up to date (build %1)").arg(installed);
        m_availableBuild = result.updateAvailable() ? std::optional(result.latestBuild) : std::nullopt;
    }
    if (status == m_updateStatus)
        return;
    m_updateStatus = status;
    if (result.updateAvailable()) {
        m_history.record(m_installDir, tr("Update available"), status, m_clock.nowAsDateTime());
        announce(NotableKind::UpdateFound, status);
    }
    emit updateStatusChanged();
}

// Not knowing is never "up to date": a build an earlier check found stays
// available, and the row says how long the check has been unable to tell.
void ServerOwner::couldNotTellUpdate(const QString &why)
{
    ++m_checksThatCouldNotTell;
    m_updateStatus = m_checksThatCouldNotTell == 1
                         ? tr("Could not tell whether an update is available: %1").arg(why)
                         : tr("Could not tell whether an update is available (%1 checks in a row): %2")
                               .arg(QString::number(m_checksThatCouldNotTell), why);
    if (m_checksThatCouldNotTell == 1 || m_checksThatCouldNotTell == kChecksNotedAgainAfter)
        m_history.record(m_installDir, tr("Update check"), m_updateStatus, m_clock.nowAsDateTime());
    emit updateStatusChanged();
}

void ServerOwner::cancelRestart()
{
    if (m_state != ServerState::WaitingToRestart)
        return;
    m_restartWait->stop();
    m_restartAfterRestore = false;
    transition(ServerState::Stopped, tr("The restart was cancelled."));
}

bool ServerOwner::isRunning() const { return m_run && m_run->isRunning(); }

void ServerOwner::followRun(ProcessRun &run, const FilePosition &logStart, const QString &reason)
{
    m_restartWait->stop();
    m_restartAfterRestore = false;
    m_run = &run;
    m_notice.clear();
    m_remoteConsoleOffered = false;
    m_lastLogLines.clear();
    m_logSaidReady = false;
    m_usage.clear();
    delete m_log;
    m_log = new LogFollower(nativePath(serverLogFilePath(m_installDir)), logStart, this);
    connect(m_log, &LogFollower::linesArrived, this, &ServerOwner::readLog);
    connect(&run, &ProcessRun::ended, this, &ServerOwner::runEnded);
    const bool afterCrash = m_state == ServerState::WaitingToRestart;
    QString why = reason;
    if (why.isEmpty() && run.isAdopted())
        why = tr("It was running when Harbrix started.");
    else if (why.isEmpty())
        why = tr("Started: %1.").arg(QString::fromStdString(m_installDir));
    transition(ServerState::Starting, why);
    if (afterCrash && m_state == ServerState::Starting)
        announce(NotableKind::RestartedAfterCrash, why);
    m_log->start();
    delete m_updateCheckWait;
    m_updateCheckWait = nullptr;
    if (m_checkRegularly && !m_steamCmdDirectory.empty()) {
        m_updateCheckWait = new QObject(this);
        armUpdateCheck();
    }
}

void ServerOwner::followUpdate(ProcessRun &run)
{
    if (!canChangeServerState(m_state, ServerState::Updating))
        return;
    m_restartWait->stop();
    transition(ServerState::Updating, tr("SteamCMD installs or updates the server's files."));
    connect(&run, &ProcessRun::ended, this, [this, run = &run] {
        if (m_state != ServerState::Updating)
            return;
        if (run->state() == ProcessRun::State::FailedToStart)
            return transition(ServerState::Stopped, tr("SteamCMD could not be started: %1").arg(run->startError()));
        if (run->succeeded() && m_availableBuild) {
            // What the last check found is now installed, or to be checked again.
            m_availableBuild.reset();
            m_updateStatus.clear();
            emit updateStatusChanged();
        }
        transition(ServerState::Stopped, tr("SteamCMD has ended (%1).").arg(run->howItEnded()));
    });
}

void ServerOwner::stopBegan()
{
    if (m_state == ServerState::Stopping || !isRunning())
        return;
    m_stateBeforeStop = m_state;
    transition(ServerState::Stopping, tr("A safe stop was asked for."));
}

void ServerOwner::stopFailed(const QString &reason)
{
    if (m_state != ServerState::Stopping || !isRunning())
        return;
    const bool readyMeanwhile = m_stateBeforeStop == ServerState::Starting && m_logSaidReady;
    transition(readyMeanwhile ? ServerState::Ready : m_stateBeforeStop,
               tr("The stop failed, so the server runs on: %1").arg(reason));
}

void ServerOwner::recordUsage(const UsageSample &sample)
{
    m_usage.add(sample);
    emit usageRecorded();
}

void ServerOwner::setWarnings(const QStringList &warnings)
{
    if (warnings == m_warnings)
        return;
    m_warnings = warnings;
    emit warningsChanged();
}

void ServerOwner::note(const QString &what, const QString &reason, bool shown)
{
    m_history.record(m_installDir, what, reason, m_clock.nowAsDateTime());
    if (shown) {
        m_notice = reason;
        emit noticeChanged();
    }
}

void ServerOwner::announce(NotableKind kind, const QString &detail) { emit notable(kind, detail); }

void ServerOwner::offerRemoteConsole(bool offered)
{
    m_remoteConsoleOffered = offered;
    emit noticeChanged();
}

void ServerOwner::rememberCommand(const QString &command)
{
    if (!m_commandHistory.isEmpty() && m_commandHistory.last() == command)
        return;
    m_commandHistory.append(command);
    if (m_commandHistory.size() > 100)
        m_commandHistory.removeFirst();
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
    if (m_logSaidReady || !logSays(std::string_view(lines.constData(), lines.size()), kReadyLogText))
        return;
    m_logSaidReady = true;
    if (m_state != ServerState::Starting)
        return;
    transition(ServerState::Ready, tr("Its log says it takes players."));
    announce(NotableKind::ServerReady, tr("Players can join."));
}

void ServerOwner::runEnded()
{
    if (!m_run || sender() != m_run)
        return;
    // What the log said last belongs to this run.
    if (m_log)
        m_log->readNow();
    delete m_updateCheckWait;
    m_updateCheckWait = nullptr;
    const ProcessRun &run = *m_run;
    if (run.state() == ProcessRun::State::FailedToStart) {
        const QString why = tr("It could not be started: %1").arg(run.startError());
        transition(ServerState::Stopped, why);
        // Kept in words of its own: on Windows a program that is not there fails
        // before its run began, so no start comes before this stop in the history.
        m_history.record(m_installDir, LastWord::eventName(LastWord::Kind::StartFailed), why, m_clock.nowAsDateTime());
        return;
    }
    if (m_state == ServerState::Stopping || run.wasEndedByForce()) {
        const QString how = m_state == ServerState::Stopping ? tr("Stopped by a safe stop (%1).").arg(run.howItEnded())
                                                             : tr("Ended by force (%1).").arg(run.howItEnded());
        transition(ServerState::Stopped, how);
        return announce(NotableKind::StoppedByHost, how);
    }
    if (m_state == ServerState::Starting)
        return crashed(tr("It ended before it was ready (%1): the start failed.").arg(run.howItEnded()));
    crashed(tr("It ended without being asked to (%1).").arg(run.howItEnded()));
}

void ServerOwner::crashed(const QString &reason)
{
    transition(ServerState::Crashed, reason);
    announce(NotableKind::Crashed, reason);
    if (!m_restartAfterCrash)
        return;
    const auto now = m_clock.now();
    if (!mayRestartAfterCrash(m_restartLimits, m_restarts, now)) {
        const QString times =
            m_restartLimits.maxRestarts == 1 ? tr("once") : tr("%1 times").arg(m_restartLimits.maxRestarts);
        const QString givenUp =
            tr(" It was restarted %1 within %2, so it stays down.").arg(times, durationText(m_restartLimits.window));
        restate(reason + givenUp);
        leaveLastWord(LastWord::Kind::CrashRestartsGivenUp);
        return announce(NotableKind::CrashRestartsGivenUp, givenUp.trimmed());
    }
    // Only the restarts within the window count; older ones need not be kept.
    std::erase_if(m_restarts, [&](auto restart) { return now - restart >= m_restartLimits.window; });
    m_restarts.push_back(now);
    transition(ServerState::WaitingToRestart,
               tr("%1 It is started again in %2.").arg(reason, durationText(m_restartLimits.delay)));
    m_restartWait->start(m_restartLimits.delay);
}

void ServerOwner::leaveLastWord(LastWord::Kind kind)
{
    m_history.record(m_installDir, LastWord::eventName(kind), m_reason, m_clock.nowAsDateTime());
}

void ServerOwner::restate(const QString &reason)
{
    m_reason = reason;
    m_history.record(m_installDir, stateText(m_state), reason, m_clock.nowAsDateTime());
    emit stateChanged(m_state, reason);
}

void ServerOwner::transition(ServerState to, const QString &reason)
{
    if (!canChangeServerState(m_state, to)) {
        qWarning().noquote() << "Server state change refused:" << stateText(m_state) << "->" << stateText(to) << reason;
        return;
    }
    m_state = to;
    m_reason = reason;
    m_since = m_clock.nowAsDateTime();
    m_history.record(m_installDir, stateText(to), reason, m_since);
    emit stateChanged(to, reason);
}
