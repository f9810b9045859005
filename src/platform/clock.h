#pragma once

#include <QDateTime>
#include <QObject>

#include <chrono>
#include <functional>

// The one clock of the application: the time of day that every stamp is read
// from (when a run started and ended, when a history event happened, the time
// a backup's name says, the crash restarts that count within their window) and
// that every wait until a time follows (a planned restart at 04:00, the next
// update check or world backup hours from now). Every owner that stamps or
// waits is handed one: the system's clock in the application; tests hand in one
// they move by hand, so that a day of schedules passes in moments.
//
// It is not for bounds on one step's elapsed time: how long a remote-console
// command may take to answer, the seconds a stop waits for the game to exit, a
// download's deadline, the seconds before a crashed server starts again. Those
// stay on QTimer and QElapsedTimer, whose steady clock neither jumps when the
// clock is set nor lets a step that waits for a peer end early or late.
class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // How late a wait may come on the system's clock, which looks at it every
    // minute. One that comes later found the clock set forward past its time,
    // or the computer asleep through it.
    static constexpr std::chrono::minutes kLateWait{2};

    virtual ~Clock() = default;
    virtual TimePoint now() const = 0;
    // Calls `then` once `when` has come, unless `context` has gone by then.
    virtual void callAt(TimePoint when, QObject *context, std::function<void()> then) = 0;

    // As callAt, but calls `late` instead of `onTime` when the wait comes more
    // than kLateWait after it was due (after `when`, or after now when `when`
    // has passed already).
    void callAtUnlessLate(TimePoint when, QObject *context, std::function<void()> onTime, std::function<void()> late);

    // The time now in local time, as stamps are kept and shown.
    QDateTime nowAsDateTime() const { return dateTimeOf(now()); }
    static QDateTime dateTimeOf(TimePoint time);
};

// A clock that reads the time from `now` and looks at each wait again at
// least every `checkEvery`, so that a clock that is set or a computer that
// sleeps does not shift the wait: it comes due when `now` says so, once.
class CheckingClock final : public Clock {
public:
    CheckingClock(std::function<TimePoint()> now, std::chrono::milliseconds checkEvery);

    TimePoint now() const override { return m_now(); }
    void callAt(TimePoint when, QObject *context, std::function<void()> then) override;

private:
    std::function<TimePoint()> m_now;
    std::chrono::milliseconds m_checkEvery;
};

// The system's clock, whose waits are checked against it every minute.
Clock &systemClock();
