/*
 * Turns waits for a time of day into short timers. CheckingClock compares the target with its time
 * source, sleeps for at most its interval and asks again until the time has come.
 */
#include "platform/clock.h"

#include <QTimer>

#include <algorithm>

void Clock::callAtUnlessLate(TimePoint when, QObject *context, std::function<void()> onTime, std::function<void()> late)
{
    // A time already past counts as due now: asked at 10:00 for 09:00, the wait is not an hour
    // late.
    const TimePoint due = std::max(when, now());
    callAt(when, context, [this, due, onTime = std::move(onTime), late = std::move(late)] {
        if (now() - due > kLateWait)
            late();
        else
            onTime();
    });
}

QDateTime Clock::dateTimeOf(TimePoint time)
{
    return QDateTime::fromMSecsSinceEpoch(
        std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count());
}

CheckingClock::CheckingClock(std::function<TimePoint()> now, std::chrono::milliseconds checkEvery)
    : m_now(std::move(now)), m_checkEvery(checkEvery)
{
}

void CheckingClock::callAt(TimePoint when, QObject *context, std::function<void()> then)
{
    using namespace std::chrono;
    const auto left = duration_cast<milliseconds>(when - now());
    if (left <= milliseconds(0)) {
        // Even a due wait goes through the event loop, so the callback does not run inside callAt.
        // Less than a millisecond left truncates to zero and counts as due.
        QTimer::singleShot(0, context, std::move(then));
        return;
    }
    // The timer runs on a steady clock: it neither follows the clock when it is set nor runs while the computer sleeps.
    QTimer::singleShot(std::min(left, m_checkEvery), context, [this, when, context, then = std::move(then)]() mutable {
        callAt(when, context, std::move(then));
    });
}

Clock &systemClock()
{
    static CheckingClock clock([] { return std::chrono::system_clock::now(); }, std::chrono::minutes(1));
    return clock;
}
