#pragma once

#include "server/server_stop.h"
#include "server/world_backup.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <optional>
#include <string>

class ActivityHistory;
class Clock;
class ProcessRun;

// Backs up a running server's world every so often: each round asks the game
// to save (through the remote console, as a safe stop does, but without
// DoExit) and copies the world only once the save is confirmed, so a backup
// never holds a world caught halfway through a write. Each round, done or
// not, goes into the server's activity history.
class PeriodicBackup final : public QObject {
    Q_OBJECT

public:
    struct Options {
        std::chrono::milliseconds interval{std::chrono::hours(6)};
        BackupLimits limits;
        // How the save before each backup is asked for and confirmed.
        ServerStop::Limits save;
    };

    // Rounds run every `options.interval`, as `clock` counts time, while
    // `run` (started from `installDir`) runs; they are recorded in `history`.
    PeriodicBackup(ProcessRun &run, std::string installDir, Options options, ActivityHistory &history, Clock &clock,
                   QObject *parent = nullptr);

    // Saves and backs up now, unless a round is under way.
    void backUpNow();
    bool isBusy() const { return m_save || m_backup; }
    // When the next round comes due; nothing once the run has ended.
    std::optional<std::chrono::system_clock::time_point> nextRound() const;

signals:
    // Each round's end: the archive's path, or why there is none.
    void roundFinished(const Result<QString> &archivePath);

private:
    void awaitNextRound();
    void saved(const ServerStop::End &end);
    void backedUp(const Result<QString> &archivePath);
    void endRound(const Result<QString> &archivePath, const QString &recorded);

    QPointer<ProcessRun> m_run;
    std::string m_installDir;
    Options m_options;
    ActivityHistory &m_history;
    Clock &m_clock;
    std::optional<std::chrono::system_clock::time_point> m_nextRound;
    QPointer<ServerStop> m_save;
    QPointer<WorldBackup> m_backup;
};
