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

    // How late a wait may come on the system's clock, which looks at it every
    // minute. One that comes later found the clock set forward past its time,
    // or the computer asleep through it.
    static constexpr std::chrono::minutes kLateWait{2};

    virtual ~SchedulerClock() = default;
    virtual TimePoint now() const = 0;
    // Calls `then` once `when` has come, unless `context` has gone by then.
    virtual void callAt(TimePoint when, QObject *context, std::function<void()> then) = 0;

    // As callAt, but calls `late` instead of `onTime` when the wait comes more
    // than kLateWait after it was due (after `when`, or after now when `when`
    // has passed already).
    void callAtUnlessLate(TimePoint when, QObject *context, std::function<void()> onTime, std::function<void()> late);
};

// A clock that reads the time from `now` and looks at each wait again at
// least every `checkEvery`, so that a clock that is set or a computer that
// sleeps does not shift the wait: it comes due when `now` says so, once.
class CheckingSchedulerClock final : public SchedulerClock {
public:
    CheckingSchedulerClock(std::function<TimePoint()> now, std::chrono::milliseconds checkEvery);

    TimePoint now() const override { return m_now(); }
    void callAt(TimePoint when, QObject *context, std::function<void()> then) override;

private:
    std::function<TimePoint()> m_now;
    std::chrono::milliseconds m_checkEvery;
};

// The system's clock, whose waits are checked against it every minute.
SchedulerClock &systemSchedulerClock();
