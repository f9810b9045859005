#pragma once

#include "platform/clock.h"
#include "server/process_registry.h"

#include <QString>

#include <optional>

class ServerOwner;

// What the row of a running server says besides where it stands: its
// players, CPU, memory and uptime, and what it does next by itself.
struct ServerDashboardLines {
    // "Players: 12 · CPU: 7 % · Memory: 10.8 GB · Up 3 h 12 min"
    QString usage;
    // "restart at 04:00 (in 3 h 12 min) · backup in 47 min"; empty when nothing is scheduled.
    QString comingEvents;
    // When either line next reads differently as the clock moves on.
    std::optional<Clock::TimePoint> nextChange;
};

// The lines of `server`, whose running `entry` is in `registry`, at `now`.
ServerDashboardLines serverDashboardLines(const ProcessRegistry &registry, const ProcessRegistry::Entry &entry,
                                          const ServerOwner &server, Clock::TimePoint now);
