#include "server/scheduler_clock.h"

#include <QTimer>

#include <algorithm>

namespace {

class SystemSchedulerClock final : public SchedulerClock {
public:
    TimePoint now() const override { return std::chrono::system_clock::now(); }

    void callAt(TimePoint when, QObject *context, std::function<void()> then) override
    {
        using namespace std::chrono;
        const auto left = duration_cast<milliseconds>(when - now());
        if (left <= milliseconds(0)) {
            QTimer::singleShot(0, context, std::move(then));
            return;
        }
        const milliseconds wait = std::min<milliseconds>(left, minutes(1));
        QTimer::singleShot(wait, context, [this, when, context, then = std::move(then)]() mutable {
            callAt(when, context, std::move(then));
        });
    }
};

}  // namespace

SchedulerClock &systemSchedulerClock()
{
    static SystemSchedulerClock clock;
    return clock;
}
