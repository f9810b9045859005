#pragma once

#include "platform/clock.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <vector>

// A clock that moves only when a test moves it: the waits that come due run
// in their order, each at its own time, so a day of schedules passes at once.
// It can also be set, back or forward, as a system's clock is.
class ManualClock final : public Clock {
public:
    explicit ManualClock(TimePoint start) : m_now(start) {}

    TimePoint now() const override { return m_now; }

    void callAt(TimePoint when, QObject *context, std::function<void()> then) override
    {
        // A time that has come already is due at once, as on the system's clock.
        if (when <= m_now)
            QTimer::singleShot(0, context, std::move(then));
        else
            m_waits.push_back({when, m_nextOrder++, context, std::move(then)});
    }

    // Moves the clock to `until`, running every wait due on the way.
    void advanceTo(TimePoint until)
    {
        for (;;) {
            std::erase_if(m_waits, [](const Wait &wait) { return !wait.context; });
            const auto next = std::min_element(m_waits.begin(), m_waits.end(), [](const Wait &a, const Wait &b) {
                return a.when != b.when ? a.when < b.when : a.order < b.order;
            });
            if (next == m_waits.end() || next->when > until)
                break;
            m_now = std::max(m_now, next->when);
            const std::function<void()> then = std::move(next->then);
            m_waits.erase(next);
            then();
        }
        m_now = std::max(m_now, until);
    }

    template <typename Duration> void advance(Duration by) { advanceTo(m_now + by); }

    // Sets the clock to `time`, earlier or later, as a host or a time server
    // sets the system's clock: no wait runs on the way, and those whose time
    // has passed by then run at once, late, at `time`.
    void setNow(TimePoint time)
    {
        m_now = time;
        advanceTo(time);
    }

    // When the earliest wait comes due, or nothing while none is waiting.
    std::optional<TimePoint> nextWait()
    {
        std::erase_if(m_waits, [](const Wait &wait) { return !wait.context; });
        if (m_waits.empty())
            return std::nullopt;
        return std::min_element(m_waits.begin(), m_waits.end(),
                                [](const Wait &a, const Wait &b) { return a.when < b.when; })
            ->when;
    }

private:
    struct Wait {
        TimePoint when;
        int order;
        QPointer<QObject> context;
        std::function<void()> then;
    };

    TimePoint m_now;
    std::vector<Wait> m_waits;
    int m_nextOrder = 0;
};
