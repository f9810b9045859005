/*
 * Converts daily restart times between text and sorted minutes after midnight, and works out the
 * countdown of warnings before a restart. The two halves share no state. Parsing is all or
 * nothing: one bad entry refuses the whole text.
 */
#include "server/restart_times.h"

#include <algorithm>
#include <cstdio>

namespace {

bool isSeparator(char c) { return c == ',' || c == ' ' || c == '\t'; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// "4:00" or "04:00" as minutes after midnight.
std::optional<int> parseTime(std::string_view text)
{
    const std::size_t colon = text.find(':');
    // One or two characters before the colon and exactly two after: "4:00" has its colon at 1 and
    // 4 - 1 = 3, while "4:5" fails.
    if (colon == std::string_view::npos || colon == 0 || colon > 2 || text.size() - colon != 3)
        return std::nullopt;
    if (!std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(colon), isDigit) ||
        !isDigit(text[colon + 1]) || !isDigit(text[colon + 2]))
        return std::nullopt;
    int hours = 0;
    for (std::size_t i = 0; i < colon; ++i)
        hours = hours * 10 + (text[i] - '0');
    const int minutes = (text[colon + 1] - '0') * 10 + (text[colon + 2] - '0');
    if (hours > 23 || minutes > 59)
        return std::nullopt;
    return hours * 60 + minutes;
}

}  // namespace

std::optional<RestartTimes> parseRestartTimes(std::string_view text)
{
    // Text that is empty or holds nothing but separators gives an empty list, not a failure.
    RestartTimes times;
    std::size_t at = 0;
    while (at < text.size()) {
        if (isSeparator(text[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && !isSeparator(text[end]))
            ++end;
        const std::optional<int> time = parseTime(text.substr(at, end - at));
        if (!time)
            return std::nullopt;
        times.push_back(*time);
        at = end;
    }
    // unique() drops only neighbouring duplicates, so sorting comes first: "4:00, 04:00" becomes
    // the single entry 240.
    std::sort(times.begin(), times.end());
    times.erase(std::unique(times.begin(), times.end()), times.end());
    return times;
}

std::string restartTimesText(const RestartTimes &times)
{
    std::string text;
    for (int time : times) {
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, "%02d:%02d", time / 60 % 24, time % 60);
        if (!text.empty())
            text += ", ";
        text += buffer;
    }
    return text;
}

std::chrono::seconds leftAtNextWarning(std::chrono::seconds left)
{
    for (std::chrono::minutes warning : kRestartWarnings) {
        // Strictly less, so a warning due right now is passed over for the next one. Taking the
        // first match relies on kRestartWarnings running from longest to shortest.
        if (warning < left)
            return warning;
    }
    return std::chrono::seconds(0);
}

int warningMinutes(std::chrono::seconds left)
{
    // Rounds up and gives at least 1: 61 seconds make 120 / 60 = 2, 60 make 119 / 60 = 1, and 0 is
    // raised to 1.
    return static_cast<int>(std::max<std::chrono::seconds::rep>(1, (left.count() + 59) / 60));
}
