#pragma once

#include <cstddef>
#include <string_view>

// How many bytes at the start of `text` the terminal text filter passes as
// they are, whatever came before, while it is in plain text: all but the bytes
// that may start something it leaves out. Those are the control characters
// other than tab and the line breaks, DEL, ESC, and the first bytes of the C1
// controls (C2) and of the bidirectional controls (E2) in UTF-8. Output is
// mostly such clean runs, so finding their ends quickly is what the filter's
// cost comes down to.
std::size_t cleanTextLength(std::string_view text);

// One byte by the same rule, for what is left after the runs.
bool mayStartSomethingLeftOut(unsigned char c);
