#pragma once

#include "platform/clock.h"

#include <QString>

#include <chrono>
#include <optional>
#include <vector>

// What a running server does next by itself, and when: the host reads it in
// the server's row as "restart at 04:00 (in 3 h 12 min)".
struct ComingEvent {
    enum class Kind { Restart, Backup, UpdateCheck };
    Kind kind = Kind::Restart;
    Clock::TimePoint at;
};

// The events of a server that are scheduled (each nothing while it is not), soonest first.
std::vector<ComingEvent> comingEvents(std::optional<Clock::TimePoint> restart, std::optional<Clock::TimePoint> backup,
                                      std::optional<Clock::TimePoint> updateCheck);

// The whole minutes until `at`, rounded up and at least one: a countdown that
// says "in 0 min" would tell the host that the event has happened.
std::chrono::minutes minutesUntil(Clock::TimePoint at, Clock::TimePoint now);

// "restart at 04:00 (in 3 h 12 min)", "backup in 47 min", "update check in 12 min".
QString comingEventText(const ComingEvent &event, Clock::TimePoint now);

// When comingEventText(event, now) next reads differently. In its last
// minute, a moment after the event is due: by then whoever holds it has
// scheduled the next one, which the row reads instead. Nothing once that
// moment has passed: what the event's holder does next changes the row.
std::optional<Clock::TimePoint> nextChangeOf(const ComingEvent &event, Clock::TimePoint now);
