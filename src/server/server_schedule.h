#pragma once

#include "server/planned_restart.h"
#include "server/restart_times.h"
#include "platform/clock.h"

#include <QObject>
#include <QPointer>

#include <optional>

#include <string>

class ProcessRegistry;

// What a server does by itself while it runs: restarts at the times of day
// the host chose, and, when the host lets it, an update as soon as a newer
// build is found. Only one restart is under way at a time, and none starts
// while the server is down. A restart time that the clock jumps past is
// skipped rather than run late without warnings, and one that the clock is
// set back across after it has run does not run again.
class ServerSchedule final : public QObject {
    Q_OBJECT

public:
    ServerSchedule(ProcessRegistry &registry, std::string installDir, Clock &clock, QObject *parent = nullptr);

    void setRestartTimes(const RestartTimes &times);
    void setAutomaticUpdates(bool enabled);
    // The restart under way, or nullptr.
    const PlannedRestart *planned() const { return m_planned; }
    // When the server restarts next: the restart under way's time, or the
    // next restart time; nothing without restart times.
    std::optional<Clock::TimePoint> nextRestart() const;

private:
    void armNextRestart();
    void restartTimeNear(Clock::TimePoint restartAt);
    // The wait for `restartAt` came late: the clock was set forward, or the computer slept.
    void restartTimeLate(Clock::TimePoint restartAt);
    void updateFound();
    void plan(PlannedRestart::Why why, Clock::TimePoint restartAt);

    ProcessRegistry &m_registry;
    std::string m_installDir;
    Clock &m_clock;
    RestartTimes m_times;
    bool m_automaticUpdates = false;
    // The wait for the next restart time: deleting it cancels the wait.
    QObject *m_wait = nullptr;
    // The restart time m_wait is for.
    std::optional<Clock::TimePoint> m_nextRestartTime;
    Clock::TimePoint m_lastRestartTime;
    QPointer<PlannedRestart> m_planned;
};
