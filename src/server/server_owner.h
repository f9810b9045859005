#pragma once

#include "platform/failure.h"
#include "server/notable_event.h"
#include "server/crash_restart.h"
#include "server/log_follower.h"
#include "server/last_word.h"
#include "server/server_lifecycle.h"
#include "server/update_check.h"
#include "server/usage_record.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ActivityHistory;
class ProcessRun;
class QTimer;
class Clock;
class ServerOwner;

// A restore's hold on a server's world. While one is held, nothing starts the
// server or SteamCMD in its install directory, and no second restore begins.
// Released once: by release(), or when it is destroyed.
class WorldHold final {
public:
    explicit WorldHold(ServerOwner &owner);
    ~WorldHold();
    WorldHold(const WorldHold &) = delete;
    WorldHold &operator=(const WorldHold &) = delete;

    void release();

private:
    QPointer<ServerOwner> m_owner;
};

// The one owner of a server, by its install directory: where it stands
// (its lifecycle state, since when and why), which of its runs is the
// current one, and what its log says. Every change goes through one
// transition, which is also written to the activity history. Screens read it
// and never change it.
class ServerOwner final : public QObject {
    Q_OBJECT

public:
    // The last lines of the log kept for a server that ended unexpectedly.
    static constexpr qsizetype kKeptLogLines = 10;

    // Stamps what happens with `clock`'s time, and follows it for crash restarts and update checks.
    ServerOwner(std::string installDir, ActivityHistory &history, Clock &clock, QObject *parent = nullptr);

    const std::string &installDir() const { return m_installDir; }
    ServerState state() const { return m_state; }
    const QString &reason() const { return m_reason; }
    const QDateTime &since() const { return m_since; }
    // The newest lines of the current or last run's log.
    const QStringList &lastLogLines() const { return m_lastLogLines; }
    bool isRunning() const;

    // `run` of this server has been started, for `reason`; its log is read from `logStart` on.
    void followRun(ProcessRun &run, const FilePosition &logStart, const QString &reason = {});
    // Whether a crash is followed by a restart (restartDue), within `limits`
    // as the owner's clock counts time.
    void setRestartAfterCrash(bool enabled);
    void setRestartLimits(CrashRestartLimits limits);
    // Gives up a restart that is due; the server stays down.
    void cancelRestart();

    // The world has one operation at a time. A restore holds it from before
    // it backs up the current world to its end; why not, in words, when the
    // server's state does not let the world be replaced now: it runs,
    // starts, stops, waits to start again after a crash, or SteamCMD
    // installs or updates its files. A second restore is refused too.
    Result<std::unique_ptr<WorldHold>> beginRestore();
    // Why the world cannot be restored now, as beginRestore says it; nothing when it can.
    std::optional<QString> restoreRefusal() const;
    bool isWorldHeld() const { return m_worldHeld; }
    // While a restore holds the world: what a start or an install of it is told; nothing otherwise.
    std::optional<QString> worldBusyReason() const;

    // Where SteamCMD is, to ask which build Steam offers: on demand, and, when
    // `regularly`, every `interval` while the server runs, as the owner's clock counts time.
    void setSteamCmdDirectory(std::string directory, bool regularly);
    void setUpdateCheckInterval(std::chrono::milliseconds interval);
    void checkForUpdate();
    // When the next regular check is due; nothing while none is waiting.
    std::optional<std::chrono::system_clock::time_point> nextUpdateCheck() const;
    // "Update available (build X → Y)", "Up to date (build X)", that the
    // installed build is unknown, or that the check could not tell (and how
    // many checks in a row could not); empty before one.
    const QString &updateStatus() const { return m_updateStatus; }
    // How many checks in a row could not tell which build Steam offers; 0 once one could.
    int checksThatCouldNotTell() const { return m_checksThatCouldNotTell; }
    // The newer build the last check found, while it is not installed.
    const std::optional<std::string> &availableBuild() const { return m_availableBuild; }
    // The build Steam offered at the last check that could tell; nothing before one.
    const std::optional<std::string> &publicBuild() const { return m_publicBuild; }
    // SteamCMD's `run` installs or updates this server's files; a restart
    // that was due waits for a start after it.
    void followUpdate(ProcessRun &run);
    // A safe stop of the current run has begun.
    void stopBegan();
    // The safe stop did not stop the server, for `reason`; it runs on.
    void stopFailed(const QString &reason);

    // Keeps `reason` in the server's history as `what` ("Scheduled restart",
    // "Update", ...), and shows it beside the state until the next start when
    // `shown`.
    void note(const QString &what, const QString &reason, bool shown = true);
    // What was noted last to be shown; empty when nothing.
    const QString &notice() const { return m_notice; }
    // Tells whoever listens for news of the server (its notifications) that
    // `kind` happened, in the words of `detail`; the history is not written.
    void announce(NotableKind kind, const QString &detail);
    // Work that nobody watches needs the remote console, which the server's
    // settings leave off: the host is offered to turn it on. Until the next start.
    void offerRemoteConsole(bool offered = true);
    bool remoteConsoleOffered() const { return m_remoteConsoleOffered; }

    // The last hour of looks at the current run's process tree; emptied when a run starts.
    const UsageRecord &usage() const { return m_usage; }
    void recordUsage(const UsageSample &sample);
    // What the host should be warned of now ("Memory at 93 % of the PC's"), in words; empty when nothing.
    const QStringList &warnings() const { return m_warnings; }
    void setWarnings(const QStringList &warnings);

    // The commands typed into the server's remote console, oldest first; the newest 100.
    const QStringList &commandHistory() const { return m_commandHistory; }
    void rememberCommand(const QString &command);

signals:
    void stateChanged(ServerState state, const QString &reason);
    // A crashed server's delay has passed: it is to be started again.
    void restartDue();
    void updateStatusChanged();
    void noticeChanged();
    void usageRecorded();
    void warningsChanged();
    // A restore has taken the world, or has ended whichever way and let it go.
    void worldHoldChanged(bool held);
    // Something the host may want to hear of happened (announce).
    void notable(NotableKind kind, const QString &detail);

private:
    friend class WorldHold;
    void holdWorld();
    void releaseWorld();
    void transition(ServerState to, const QString &reason);
    // Says more about the state the server is in, without changing it.
    // Records why the server stays down, for its row to say after Harbrix has started again.
    void leaveLastWord(LastWord::Kind kind);
    void restate(const QString &reason);
    void crashed(const QString &reason);
    void readLog(const QByteArray &lines);
    void runEnded();
    void armUpdateCheck();
    void updateChecked(const Result<UpdateCheck::Builds> &checked);
    void couldNotTellUpdate(const QString &why);

    std::string m_installDir;
    ActivityHistory &m_history;
    Clock &m_clock;
    ServerState m_state = ServerState::Stopped;
    QString m_reason;
    QDateTime m_since;
    // Where the server stood before a stop that may not happen.
    ServerState m_stateBeforeStop = ServerState::Stopped;
    QPointer<ProcessRun> m_run;
    LogFollower *m_log = nullptr;
    QStringList m_lastLogLines;
    // The current run's log has said that it takes players (perhaps while a stop was under way).
    bool m_logSaidReady = false;
    bool m_restartAfterCrash = false;
    CrashRestartLimits m_restartLimits;
    std::vector<std::chrono::system_clock::time_point> m_restarts;
    QTimer *m_restartWait;
    std::string m_steamCmdDirectory;
    std::chrono::milliseconds m_updateCheckInterval = std::chrono::hours(1);
    // The context of the wait for the next regular check, while the server runs.
    QObject *m_updateCheckWait = nullptr;
    std::chrono::system_clock::time_point m_nextUpdateCheck;
    bool m_updateCheckRunning = false;
    bool m_checkRegularly = false;
    QString m_updateStatus;
    int m_checksThatCouldNotTell = 0;
    std::optional<std::string> m_availableBuild;
    std::optional<std::string> m_publicBuild;
    QString m_notice;
    UsageRecord m_usage;
    QStringList m_warnings;
    bool m_remoteConsoleOffered = false;
    QStringList m_commandHistory;
    bool m_worldHeld = false;
    // A crash restart came due while a restore held the world: it starts once the restore has ended.
    bool m_restartAfterRestore = false;
};
