#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The times of day at which a server is restarted, as minutes after midnight.
using RestartTimes = std::vector<int>;

// Reads "04:00" or "04:00, 16:30" (times separated by commas or spaces, hours
// 0–23, minutes 00–59) into the sorted times without repeats; the empty text
// is no schedule. Nothing when any part is not such a time.
std::optional<RestartTimes> parseRestartTimes(std::string_view text);

// "04:00, 16:30".
std::string restartTimesText(const RestartTimes &times);

// How long before a planned restart the players are warned.
inline constexpr std::chrono::minutes kRestartWarnings[] = {std::chrono::minutes(15), std::chrono::minutes(5),
                                                            std::chrono::minutes(1)};

// With `left` until a restart, how much will be left at the next warning
// after the one given now: zero when the next step is the restart itself.
std::chrono::seconds leftAtNextWarning(std::chrono::seconds left);

// The minutes to name in a warning with `left` until the restart, rounded up.
int warningMinutes(std::chrono::seconds left);
