// Feeds arbitrary output, cut into arbitrary chunks, to the terminal text
// filter. It must give exactly what the rules stated one byte at a time give
// for the whole output: the fast path for clean runs may change the cost,
// never the text.
#include "server/terminal_text.h"
#include "terminal_text_reference.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte sets the chunks' lengths; the rest is the output.
    const std::size_t seed = data[0];
    const std::string_view output(reinterpret_cast<const char *>(data) + 1, size - 1);
    TerminalTextFilter filter;
    std::string shown;
    std::size_t piece = seed % 37 + 1;
    for (std::size_t at = 0; at < output.size(); at += piece, piece = (piece * 7 + seed) % 61 + 1)
        shown += filter.filter(output.substr(at, piece));
    if (shown != TerminalTextReference().filter(output))
        std::abort();
    return 0;
}
