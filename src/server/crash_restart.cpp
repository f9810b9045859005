/*
 * Counts the earlier restarts that fall in the window and compares them with the limit, keeping no
 * state.
 */
#include "server/crash_restart.h"

#include <algorithm>

bool mayRestartAfterCrash(const CrashRestartLimits &limits,
                          const std::vector<std::chrono::system_clock::time_point> &restarts,
                          std::chrono::system_clock::time_point now)
{
    // With a 30-minute window, a restart exactly 30 minutes old no longer counts, nor does one
    // later than `now`.
    const auto recent = std::count_if(restarts.begin(), restarts.end(),
                                      [&](auto restart) { return restart <= now && now - restart < limits.window; });
    return recent < limits.maxRestarts;
}
