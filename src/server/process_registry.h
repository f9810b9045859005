#pragma once

#include "server/crash_restart.h"
#include "server/log_follower.h"
#include "server/restart_times.h"
#include "server/periodic_backup.h"
#include "server/server_owner.h"
#include "server/server_stop.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <string>

class ActivityHistory;
class ProcessRun;
class Clock;
class ServerSchedule;

// What the application started, for as long as the application runs: each
// server and SteamCMD run with what it is, since when it runs and, once it has
// ended, how. It outlives the screens that started the runs, and so do the
// safe stops it starts: a stop goes on when the dialog that shows it closes.
class ProcessRegistry final : public QObject {
    Q_OBJECT

public:
    enum class Kind { Server, SteamCmd };

    // How many ended runs are remembered; the status area shows only the newest few.
    static constexpr qsizetype kKeptEndedRuns = 100;

    struct Entry {
        int id = 0;
        Kind kind = Kind::Server;
        std::string installDir;
        QPointer<ProcessRun> run;
        QDateTime startedAt;
        QDateTime endedAt;
        bool running = true;
        bool stopping = false;
        // What the safe stop under way is doing now.
        QString stopStep;
        // Why the last safe stop failed, while the server still runs.
        QString stopFailure;
        // How it ended, or why it could not be started.
        QString outcome;
        // What it was started with, in words ("TheIsland_WP, 32 players, BattlEye on").
        QString startedWith;
        // The name the host knows the server by; empty: it needs none.
        QString name;
        // Where the server's log stood when it started.
        FilePosition logStart;
    };

    // Records what happens to servers in `history`; without one, in a history
    // of its own that lives in memory only.
    explicit ProcessRegistry(QObject *parent = nullptr, ActivityHistory *history = nullptr);
    ~ProcessRegistry() override;

    // How a server is started again after a crash: a new run of it, whose
    // output goes where the host reads it, and what that run is started with.
    struct ServerLaunch {
        std::function<ProcessRun *()> start;
        // Told of each run of the server once its owner follows it: the first start and every start again.
        std::function<void(ServerOwner &owner, ProcessRun &run)> started;
        QString startedWith;
        // The name its runs are shown with; empty: none.
        QString name;
        bool restartAfterCrash = false;
        // Where SteamCMD is, to check for updates; none: no checks.
        std::string steamCmdDirectory;
        // Whether SteamCMD is asked for a newer build every so often while the server runs.
        bool checkForUpdates = false;
        // How often, and how many crash restarts within how long; as the owner has them when not given.
        std::optional<std::chrono::minutes> updateCheckInterval;
        std::optional<CrashRestartLimits> crashRestartLimits;
        // SteamCMD updating the server's files, whose output goes where the
        // host reads it; none: the server is not updated unattended.
        std::function<ProcessRun *()> update;
        // When the server is restarted each day while it runs.
        RestartTimes restartTimes;
        // Whether a newer build, once found, is installed with a restart.
        bool automaticUpdates = false;
        // Whether the world is saved and backed up every so often while the server runs, and how.
        bool worldBackups = false;
        PeriodicBackup::Options backups;
    };

    // Follows `run` from now on; it has been started (a server, for `reason`).
    int add(ProcessRun *run, Kind kind, const std::string &installDir, const QString &reason = {});
    // Follows the server `run`, started from `installDir` as `launch` says,
    // and starts it again that way when it crashes, if `launch` asks for it.
    int addServer(ProcessRun *run, const std::string &installDir, ServerLaunch launch);
    // Says what the run `id` was started with.
    void describe(int id, const QString &startedWith);

    const QList<Entry> &entries() const { return m_entries; }
    const Entry *entry(int id) const;
    bool hasRunning() const;
    // Whether a SteamCMD run (an install or an update) still runs.
    bool isSteamCmdRunning() const;
    QList<int> runningServers() const;
    // The entry of a server started from `installDir` that still runs, or nullptr.
    const Entry *runningServerIn(const std::string &installDir) const;
    // That server's run, or nullptr.
    ProcessRun *serverRunningIn(const std::string &installDir) const;
    // The owner of the server in `installDir`, or nullptr while none has been started there.
    const ServerOwner *ownerOf(const std::string &installDir) const;
    // The owner of the server in `installDir`, made when there is none yet.
    ServerOwner &owner(const std::string &installDir);
    const ActivityHistory &history() const { return *m_history; }

    // Holds the world of `installDir` for a restore, or says why it cannot
    // be replaced now: as its owner says, or while a planned restart of it is
    // under way (between its stop and its start the server is down, and the
    // restart backs up, updates and starts it).
    Result<std::unique_ptr<WorldHold>> beginRestore(const std::string &installDir);
    // Why beginRestore would refuse now; nothing when it would not.
    std::optional<QString> restoreRefusal(const std::string &installDir) const;

    // Starts the server in `installDir` again as it was launched last, for
    // `reason`; false when it cannot be (also while a restore holds its world).
    bool startAgain(const std::string &installDir, const QString &reason);
    // Starts SteamCMD updating the server in `installDir` as its launch says;
    // nullptr when it cannot be (also while a restore holds its world).
    ProcessRun *startUpdate(const std::string &installDir);
    // The clock that what the registry follows is stamped with and that its
    // schedules follow; the system's unless set (before any server is added).
    void setClock(Clock &clock) { m_clock = &clock; }
    Clock &clock() const { return *m_clock; }
    // How long a stop that nobody watches waits at each step; its save is always verified.
    void setUnattendedStopLimits(ServerStop::Limits limits) { m_unattendedStopLimits = limits; }
    const ServerStop::Limits &unattendedStopLimits() const { return m_unattendedStopLimits; }
    // How many backups of the world in `installDir` are kept, as its launch says.
    BackupLimits backupLimitsOf(const std::string &installDir) const;
    // The schedule of the server in `installDir`, or nullptr while it has none.
    const ServerSchedule *scheduleOf(const std::string &installDir) const;
    // The backups of the world of the server in `installDir` while its current run, or nullptr while none.
    const PeriodicBackup *backupsOf(const std::string &installDir) const;

    // The safe stop of the running server `id`: the one under way, or one
    // that starts once the caller has returned to the event loop. Nullptr
    // when the server does not run.
    ServerStop *stopServer(int id, ServerStop::Limits limits);

signals:
    void changed();
    // A server's owner announced something the host may want to hear of.
    void notable(const std::string &installDir, NotableKind kind, const QString &detail);

private:
    void update(int id);
    Entry *find(int id);
    // Drops the oldest ended runs past kKeptEndedRuns: a server that crashes
    // again and again for weeks would otherwise grow the list without end.
    void forgetOldEndedRuns();

    void restart(const QString &installDirKey);
    void schedule(const std::string &installDir, const ServerLaunch &launch);
    // Backs up the world of `run` as `launch` asks, for as long as it runs.
    void backUpWhileRunning(ProcessRun &run, const std::string &installDir, const ServerLaunch &launch);

    QList<Entry> m_entries;
    int m_nextId = 1;
    ActivityHistory *m_history;
    QHash<QString, ServerOwner *> m_owners;
    QHash<QString, ServerLaunch> m_launches;
    QHash<QString, ServerSchedule *> m_schedules;
    // Each a child of its run, gone with it.
    QHash<QString, QPointer<PeriodicBackup>> m_backups;
    Clock *m_clock;
    ServerStop::Limits m_unattendedStopLimits;
};
