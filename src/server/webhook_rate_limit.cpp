/*
 * Works out how long to hold back the next webhook post. nextPostAllowed() follows the limits
 * Discord sent, and retryBackoff() serves posts that failed without such guidance; both only
 * compute, and keep no state between calls.
 */
#include "server/webhook_rate_limit.h"

#include <algorithm>
#include <cmath>

namespace {

std::chrono::milliseconds boundedWait(std::optional<double> seconds)
{
    if (!seconds || !std::isfinite(*seconds) || *seconds <= 0)
        return std::chrono::milliseconds(0);
    const double longest = std::chrono::duration<double>(kLongestRateLimitWait).count();
    // Capped before the conversion, so a huge value cannot overflow the integer. Rounding up turns
    // 1.2341 s into 1235 ms, never a post too early.
    return std::chrono::milliseconds(static_cast<long long>(std::ceil(std::min(*seconds, longest) * 1000)));
}

}  // namespace

std::chrono::system_clock::time_point nextPostAllowed(const RateLimitAnswer &answer,
                                                      std::chrono::system_clock::time_point now)
{
    if (answer.retryAfterSeconds)
        return now + std::max(boundedWait(answer.retryAfterSeconds), boundedWait(answer.resetAfterSeconds));
    if (answer.remaining && *answer.remaining <= 0)
        return now + boundedWait(answer.resetAfterSeconds);
    return now;
}

std::chrono::milliseconds retryBackoff(int attempt)
{
    const std::chrono::milliseconds longest = std::chrono::minutes(5);
    std::chrono::milliseconds wait = std::chrono::seconds(5);
    // Attempts 1, 2 and 3 wait 5, 10 and 20 s; the seventh reaches 320 s and is cut to 300.
    // Stopping there keeps a large `attempt` from overflowing.
    for (int i = 1; i < attempt && wait < longest; ++i)
        wait *= 2;
    return std::min(wait, longest);
}
