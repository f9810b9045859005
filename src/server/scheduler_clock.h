#pragma once

#include <QObject>

#include <chrono>
#include <functional>

// The time of day that schedules follow, and their waits. The system's clock
// in the application; tests put in one they move by hand, so that a day of
// schedules passes in moments.
class SchedulerClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    virtual ~SchedulerClock() = default;
    virtual TimePoint now() const = 0;
    // Calls `then` once `when` has come, unless `context` has gone by then.
    virtual void callAt(TimePoint when, QObject *context, std::function<void()> then) = 0;
};

// The system's clock: a wait is checked against it at least every minute, so
// that a clock that is set or a computer that sleeps does not shift it.
SchedulerClock &systemSchedulerClock();
