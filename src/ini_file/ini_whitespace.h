#pragma once

#include <cstddef>
#include <string_view>

// White space of the INI format, in UTF-8: tab, line feed, vertical tab, form
// feed, carriage return, the Unicode space separators (space, no-break space,
// U+1680, U+2000 to U+200A, U+202F, U+205F, the ideographic space) and the byte
// order mark U+FEFF. Only whole, correctly encoded characters count, so a
// trimmed string never ends in the middle of a character.

// The byte length of the white space character that starts at `position`, or 0.
std::size_t whitespaceLengthAt(std::string_view text, std::size_t position);

// The byte length of the white space character that ends just before `end`, or 0.
std::size_t whitespaceLengthBefore(std::string_view text, std::size_t end);

std::string_view trimLeadingWhitespace(std::string_view text);
std::string_view trimTrailingWhitespace(std::string_view text);
std::string_view trimWhitespace(std::string_view text);
