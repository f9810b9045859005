/*
 * Divides processor time by wall time across all processors: 8 s used over 4 s on 4 processors
 * gives 0.5.
 */
#include "server/cpu_share.h"

#include <algorithm>

std::optional<double> cpuShareOfPc(std::chrono::nanoseconds used, std::chrono::nanoseconds elapsed, int processors)
{
    if (elapsed <= std::chrono::nanoseconds::zero())
        return std::nullopt;
    const double available = std::chrono::duration<double>(elapsed).count() * std::max(1, processors);
    return std::clamp(std::chrono::duration<double>(used).count() / available, 0.0, 1.0);
}
