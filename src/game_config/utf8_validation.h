#pragma once

#include <string_view>

// True when `bytes` is well-formed UTF-8 text: no overlong forms, no surrogates,
// nothing above U+10FFFF, and no NUL character, which a text file never holds
// (a UTF-16 file without a byte order mark is full of them).
bool isUtf8Text(std::string_view bytes);
