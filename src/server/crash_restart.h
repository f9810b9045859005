#pragma once

#include <chrono>
#include <vector>

// How a server that crashed is started again: after a short delay, and only
// so often, so that a server that cannot run does not start and crash for ever.
struct CrashRestartLimits {
    int maxRestarts = 3;
    std::chrono::minutes window{30};
    std::chrono::milliseconds delay{std::chrono::seconds(10)};
};

// Whether one more restart may be made at `now`, given when the earlier
// restarts were made: fewer than `maxRestarts` of them fall within the window
// that ends at `now`.
bool mayRestartAfterCrash(const CrashRestartLimits &limits,
                          const std::vector<std::chrono::system_clock::time_point> &restarts,
                          std::chrono::system_clock::time_point now);
