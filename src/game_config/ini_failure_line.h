#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// How much of a rejected line a message shows: enough to recognise the line,
// little enough that a label lays it out at once.
inline constexpr std::size_t kShownLineCharacters = 80;

// The section header of `text` that parsing rejects as a whole document: the
// first one that repeats an earlier header, or that names the section "default".
// Parse errors of that kind name no line themselves; this finds it for the user.
// Nothing when no header is at fault.
std::optional<std::string> offendingHeaderLine(std::string_view text);

// Why `text` does not parse, as a user reads it: the parse error with the
// number of the line at fault and that line, cut to a readable length.
// Nothing when the text parses.
std::optional<std::string> describeParseFailure(std::string_view text);

// `text` cut after `maxCharacters` characters (not bytes: UTF-8 sequences stay
// whole) with "…" in place of the rest; shorter text unchanged.
std::string shortenedForDisplay(std::string_view text, std::size_t maxCharacters = kShownLineCharacters);
