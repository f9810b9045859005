#pragma once

#include <chrono>
#include <optional>

// What Discord said of its limits in one answer to a webhook post: the
// bucket's X-RateLimit-Remaining and X-RateLimit-Reset-After headers, and, on
// HTTP 429, how long to wait (retry_after in the body or the Retry-After header).
struct RateLimitAnswer {
    std::optional<long long> remaining;
    std::optional<double> resetAfterSeconds;
    std::optional<double> retryAfterSeconds;
};

// The longest wait an answer may ask for: a garbled header must not silence a webhook for days.
inline constexpr std::chrono::minutes kLongestRateLimitWait{10};

// When the next post to the webhook may go, after `answer` came at `now`:
// after retry_after when it was refused, after the bucket's reset when it is
// empty, at once otherwise. Waits are rounded up to whole milliseconds and
// bounded by kLongestRateLimitWait; a negative or missing time counts as none.
std::chrono::system_clock::time_point nextPostAllowed(const RateLimitAnswer &answer,
                                                      std::chrono::system_clock::time_point now);

// How long to wait before the `attempt`th retry (1 for the first) of a post
// that failed for want of a network or of a working Discord: 5 s doubling
// each time, at most 5 minutes.
std::chrono::milliseconds retryBackoff(int attempt);
