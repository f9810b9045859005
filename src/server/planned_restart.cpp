#include "server/planned_restart.h"

#include "platform/duration_text.h"
#include "server/last_word.h"
#include "server/player_list.h"
#include "server/process_registry.h"
#include "server/process_run.h"
#include "server/restart_times.h"
#include "server/server_owner.h"
#include "server/server_remote_console.h"
#include "server/update_check.h"
#include "server/world_backup.h"

#include <QDateTime>
#include <QPointer>

#include <algorithm>
#include <utility>

namespace {

QString localTime(Clock::TimePoint time)
{
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
    return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("HH:mm"));
}

QString minutesText(int minutes)
{
    return minutes == 1 ? PlannedRestart::tr("1 minute") : PlannedRestart::tr("%1 minutes").arg(minutes);
}

}  // namespace

PlannedRestart::PlannedRestart(ProcessRegistry &registry, std::string installDir, Why why, Clock::TimePoint restartAt,
                               Clock &clock, QObject *parent)
    : QObject(parent), m_registry(registry), m_installDir(std::move(installDir)), m_why(why), m_restartAt(restartAt),
      m_clock(clock)
{
}

QString PlannedRestart::eventName() const { return m_why == Why::Schedule ? tr("Scheduled restart") : tr("Update"); }

ServerOwner &PlannedRestart::owner() const { return m_registry.owner(m_installDir); }

QString PlannedRestart::title() const
{
    if (m_why == Why::Schedule)
        return tr("The scheduled restart at %1").arg(localTime(m_restartAt));
    if (m_expectedBuild)
        return tr("The update to build %1").arg(QString::fromStdString(*m_expectedBuild));
    return tr("The update");
}

void PlannedRestart::start()
{
    m_expectedBuild = owner().availableBuild();
    owner().note(eventName(),
                 tr("%1: the players are warned, the world is saved, and the server restarts at %2.")
                     .arg(title(), localTime(m_restartAt)),
                 false);
    warnOrStop();
}

// Each warning first asks who is online: once nobody is, there is nobody to
// wait for.
void PlannedRestart::warnOrStop()
{
    // Given up rather than put off: its time was announced to the players, and
    // a restart that waited for a restore of unknown length would stop the
    // server later without a warning. The next restart time comes as usual.
    if (const std::optional<QString> busy = owner().worldBusyReason())
        return finish(Failure{tr("%1 was given up: %2 The server keeps running.").arg(title(), *busy)});
    ProcessRun *run = m_registry.serverRunningIn(m_installDir);
    const ServerState state = owner().state();
    if (!run || state == ServerState::Stopping)
        return finish(Failure{tr("%1 was given up: %2")
                                  .arg(title(), run ? tr("a stop was under way.") : tr("the server no longer ran."))});
    if (state == ServerState::Starting && m_clock.now() < m_restartAt) {
        // Nobody plays on a server that is still starting: it is looked at again in a minute.
        return warnOrStopAt(std::min(m_restartAt, m_clock.now() + std::chrono::minutes(1)));
    }
    if (state != ServerState::Ready)
        return finish(Failure{tr("%1 was given up: the server was still starting.").arg(title())});
    auto *console = new ServerRemoteConsole(*run, m_installDir, {}, this);
    console->open([this, console](const Result<Done, ServerRemoteConsole::Why> &opened) {
        if (!opened) {
            console->deleteLater();
            if (opened.failure().kind == ServerRemoteConsole::Failure::NotEnabled)
                owner().offerRemoteConsole();
            return finish(Failure{tr("%1 was given up, as the remote console is needed to save the world "
                                     "first: %2 The server keeps running.")
                                      .arg(title(), opened.failure().reason)});
        }
        console->client().command(
            "ListPlayers", [this, console](const Result<std::string> &answer) {
                const auto left = std::chrono::duration_cast<std::chrono::seconds>(m_restartAt - m_clock.now());
                // Only the game's own word that nobody is online ends the warnings early; no
                // answer, or one that is not a list, may hide players: they are warned as usual.
                const PlayerListAnswer players = answer ? readPlayerList(answer.value()) : PlayerListAnswer{};
                const int online = players.kind == PlayerListAnswer::Kind::Nobody ? 0
                                   : players.kind == PlayerListAnswer::Kind::Players
                                       ? static_cast<int>(players.players.size())
                                       : -1;
                if (online == 0 || left <= std::chrono::seconds(0)) {
                    console->deleteLater();
                    return stopServer(online == 0 ? tr("nobody was online") : tr("on time"));
                }
                const std::optional<std::string> chat = serverChatCommand(
                    (m_why == Why::Schedule ? tr("The server restarts in %1. The world is saved first.")
                                            : tr("The server restarts in %1 to update. The world is saved "
                                                 "first."))
                        .arg(minutesText(warningMinutes(left)))
                        .toStdString());
                console->client().command(*chat, [this, console, left, online](const Result<std::string> &chatted) {
                    console->deleteLater();
                    if (!chatted)
                        owner().note(tr("Warning"),
                                     tr("The players could not be warned: %1").arg(chatted.failure().reason), false);
                    else
                        warn(left, online);
                    warnOrStopAt(m_restartAt - leftAtNextWarning(left));
                });
            });
    });
}

// A step that comes late, after the clock was set forward or the computer
// slept, still warns with what is left; once the restart time has passed, the
// players' last warnings are missing and the restart is skipped, as a host
// would rather have it than a restart at a time nobody chose.
void PlannedRestart::warnOrStopAt(Clock::TimePoint when)
{
    m_clock.callAtUnlessLate(
        when, this, [this] { warnOrStop(); },
        [this] {
            if (m_clock.now() < m_restartAt)
                return warnOrStop();
            finish(
                Failure{tr("%1 was skipped: the clock passed it before the players' last warnings (the clock was set "
                           "forward, or the computer was asleep). The server keeps running.")
                            .arg(title())});
        });
}

void PlannedRestart::warn(std::chrono::seconds left, int playersOnline)
{
    const QString online =
        playersOnline < 0
            ? QString()
            : tr(" (%1 online)").arg(playersOnline == 1 ? tr("1 player") : tr("%1 players").arg(playersOnline));
    const QString warned =
        tr("The players%1 were warned: the server restarts in %2.").arg(online, minutesText(warningMinutes(left)));
    owner().note(tr("Warning"), warned);
    owner().announce(NotableKind::RestartWarning, warned);
}

void PlannedRestart::stopServer(const QString &why)
{
    const ProcessRegistry::Entry *entry = m_registry.runningServerIn(m_installDir);
    if (!entry || owner().state() != ServerState::Ready)
        return finish(Failure{tr("%1 was given up: the server was no longer ready.").arg(title())});
    owner().note(eventName(), tr("%1 begins (%2): saving the world and stopping the server.").arg(title(), why));
    ServerStop::Limits limits = m_registry.unattendedStopLimits();
    limits.requireLoggedSave = true;
    ServerStop *stop = m_registry.stopServer(entry->id, limits);
    if (!stop)
        return finish(Failure{tr("%1 was given up: the server could not be stopped.").arg(title())});
    connect(stop, &ServerStop::finished, this, [this](const ServerStop::End &end) {
        if (!end)
            return finish(Failure{tr("%1 was given up: %2").arg(title(), end.failure().reason)});
        if (owner().availableBuild())
            m_expectedBuild = owner().availableBuild();
        backUpThen([this] {
            if (m_why == Why::Update || m_expectedBuild)
                return update();
            startAgain(tr("Started again by %1.").arg(title().toLower()));
        });
    });
}

// The world was just saved and the server has stopped: the copy is whole. A
// backup that fails is recorded, and the restart goes on, as the saved world is on disk.
void PlannedRestart::backUpThen(std::function<void()> next)
{
    owner().note(tr("Backup"), tr("%1: backing up the saved world.").arg(title()));
    auto *backup =
        new WorldBackup(m_installDir, m_registry.backupLimitsOf(m_installDir), BackupKind::Regular, m_clock, this);
    connect(backup, &WorldBackup::finished, this,
            [this, backup, next = std::move(next)](const Result<QString> &archive) {
                backup->deleteLater();
                const QString backedUp = archive
                                             ? tr("Backed up the world to %1.").arg(archive.value())
                                             : tr("The world could not be backed up: %1").arg(archive.failure().reason);
                owner().note(tr("Backup"), backedUp, !archive);
                if (!archive)
                    owner().announce(NotableKind::BackupFailed, backedUp);
                next();
            });
    backup->start();
}

void PlannedRestart::update()
{
    // SteamCMD takes one run at a time: what it does for another server goes first.
    m_updating = true;
    if (m_registry.isSteamCmdRunning())
        return waitForSteamCmd();
    const QString what = title();
    ProcessRun *run = m_registry.startUpdate(m_installDir);
    if (!run)
        return finish(Failure{tr("%1 failed: SteamCMD could not be started. The server was not started "
                                 "again, so that it does not run the old build.")
                                  .arg(what)});
    m_lastSteamCmdOutput = m_clock.now();
    connect(run, &ProcessRun::outputArrived, this, [this] { m_lastSteamCmdOutput = m_clock.now(); });
    endSteamCmdWhenSilent(run);
    connect(run, &ProcessRun::ended, this, [this, run, what] {
        const QString notStarted = tr(" The server was not started again, so that it does not run the old "
                                      "build.");
        if (m_steamCmdSilent)
            return finish(Failure{tr("%1 failed: SteamCMD printed nothing for %2 and was ended.%3")
                                      .arg(what, durationText(kSteamCmdSilence), notStarted)});
        if (run->state() == ProcessRun::State::FailedToStart)
            return finish(Failure{
                tr("%1 failed: SteamCMD could not be started: %2.%3").arg(what, run->startError(), notStarted)});
        if (!run->succeeded())
            return finish(Failure{tr("%1 failed: SteamCMD ended with %2.%3").arg(what, run->howItEnded(), notStarted)});
        const std::optional<std::string> installed = readInstalledBuild(m_installDir);
        if (m_expectedBuild && installed != m_expectedBuild)
            return finish(Failure{tr("%1 failed: build %2 is installed instead.%3")
                                      .arg(what, QString::fromStdString(installed.value_or("?")), notStarted)});
        startAgain(tr("Started again after %1.").arg(what.toLower()));
    });
}

// A wait that comes late found the clock set forward, not SteamCMD silent:
// the silence is counted again from then.
void PlannedRestart::endSteamCmdWhenSilent(ProcessRun *run)
{
    const auto again = [this, run = QPointer<ProcessRun>(run)](bool late) {
        if (!run || !run->isRunning())
            return;
        if (late)
            m_lastSteamCmdOutput = m_clock.now();
        if (m_clock.now() - m_lastSteamCmdOutput < kSteamCmdSilence)
            return endSteamCmdWhenSilent(run);
        m_steamCmdSilent = true;
        run->endByForce();
    };
    m_clock.callAtUnlessLate(
        m_lastSteamCmdOutput + kSteamCmdSilence, this, [again] { again(false); }, [again] { again(true); });
}

void PlannedRestart::waitForSteamCmd()
{
    owner().note(eventName(),
                 tr("%1 waits for SteamCMD, which is installing or updating another server.").arg(title()));
    m_waitingForSteamCmd = true;
    // Ends the wait once, whichever comes first: SteamCMD's end or the time limit.
    auto *wait = new QObject(this);
    const auto endWait = [this, wait] {
        if (!std::exchange(m_waitingForSteamCmd, false))
            return false;
        wait->deleteLater();
        return true;
    };
    connect(&m_registry, &ProcessRegistry::changed, wait, [this, endWait] {
        if (!m_registry.isSteamCmdRunning() && endWait())
            update();
    });
    m_clock.callAt(m_clock.now() + kSteamCmdWait, wait, [this, endWait] {
        if (endWait())
            finish(Failure{tr("%1 failed: SteamCMD was still busy with another server after %2. The server was not "
                              "started again, so that it does not run the old build.")
                               .arg(title(), durationText(kSteamCmdWait))});
    });
}

void PlannedRestart::startAgain(const QString &reason)
{
    m_updating = false;
    if (!m_registry.startAgain(m_installDir, reason))
        return finish(Failure{tr("%1: the server could not be started again.").arg(title())});
    finish(tr("%1 is done.").arg(title()));
}

void PlannedRestart::finish(const Result<QString> &restarted)
{
    if (m_finished)
        return;
    m_finished = true;
    owner().note(eventName(), textOf(restarted), !restarted);
    // An update given up before the stop leaves the server running on the old build: no failure to report.
    if ((m_why == Why::Update || m_expectedBuild) && (restarted || !m_registry.serverRunningIn(m_installDir)))
        owner().announce(restarted ? NotableKind::UpdateInstalled : NotableKind::UpdateFailed, textOf(restarted));
    // Left down, it says so until the host acts, also after Harbrix has started again.
    if (!restarted && !m_registry.serverRunningIn(m_installDir))
        owner().note(LastWord::eventName(m_updating ? LastWord::Kind::UpdateFailed : LastWord::Kind::StartFailed),
                     textOf(restarted), false);
    emit finished(restarted);
    deleteLater();
}
