#pragma once

#include "ini_file/ini_error.h"

#include <cstddef>
#include <string>
#include <string_view>

// How much of a rejected line a message shows: enough to recognise the line,
// little enough that a label lays it out at once.
inline constexpr std::size_t kShownLineCharacters = 80;

// `error` as a user reads it: a parse failure with the number of the line at
// fault and that line, cut to a readable length; any other failure's message
// cut likewise.
std::string describeIniError(const IniError &error);

// `text` cut after `maxCharacters` characters (not bytes: UTF-8 sequences stay
// whole) with "…" in place of the rest; shorter text unchanged.
std::string shortenedForDisplay(std::string_view text, std::size_t maxCharacters = kShownLineCharacters);
