#include "server/coming_events.h"

#include "platform/duration_text.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

using namespace std::chrono;

// The wait past an event's time after which its holder has moved on to the next one.
constexpr seconds kAfterDue{1};

}  // namespace

std::vector<ComingEvent> comingEvents(std::optional<Clock::TimePoint> restart, std::optional<Clock::TimePoint> backup,
                                      std::optional<Clock::TimePoint> updateCheck)
{
    std::vector<ComingEvent> events;
    const auto add = [&events](ComingEvent::Kind kind, std::optional<Clock::TimePoint> at) {
        if (at)
            events.push_back({kind, *at});
    };
    add(ComingEvent::Kind::Restart, restart);
    add(ComingEvent::Kind::Backup, backup);
    add(ComingEvent::Kind::UpdateCheck, updateCheck);
    // Stable: of two at one time, the restart, which ends the run, comes first.
    std::stable_sort(events.begin(), events.end(),
                     [](const ComingEvent &a, const ComingEvent &b) { return a.at < b.at; });
    return events;
}

minutes minutesUntil(Clock::TimePoint at, Clock::TimePoint now)
{
    const auto left = duration_cast<milliseconds>(at - now).count();
    constexpr milliseconds::rep minute = duration_cast<milliseconds>(minutes(1)).count();
    return minutes(std::max<milliseconds::rep>(1, (left + minute - 1) / minute));
}

QString comingEventText(const ComingEvent &event, Clock::TimePoint now)
{
    const QString in = spanText(minutesUntil(event.at, now));
    switch (event.kind) {
    case ComingEvent::Kind::Restart:
        return QCoreApplication::translate("ComingEvents", "restart at %1 (in %2)")
            .arg(Clock::dateTimeOf(event.at).toString(QStringLiteral("HH:mm")), in);
    case ComingEvent::Kind::Backup:
        return QCoreApplication::translate("ComingEvents", "backup in %1").arg(in);
    case ComingEvent::Kind::UpdateCheck:
        return QCoreApplication::translate("ComingEvents", "update check in %1").arg(in);
    }
    return {};
}

std::optional<Clock::TimePoint> nextChangeOf(const ComingEvent &event, Clock::TimePoint now)
{
    const minutes left = minutesUntil(event.at, now);
    if (left <= minutes(1)) {
        const Clock::TimePoint afterDue = event.at + kAfterDue;
        return afterDue > now ? std::optional(afterDue) : std::nullopt;
    }
    // Rounded up, the count drops by one when exactly a whole number of minutes is left.
    return event.at - (left - minutes(1));
}
