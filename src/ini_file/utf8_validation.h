#pragma once

#include <string_view>

// True when `bytes` is well-formed UTF-8: no stray or missing continuation bytes,
// no overlong forms, no surrogates and nothing above U+10FFFF.
bool isUtf8(std::string_view bytes);

// True when `bytes` is UTF-8 that a text file can hold: well-formed and free of
// NUL characters (a UTF-16 file without a byte order mark is full of them).
bool isUtf8Text(std::string_view bytes);
