#include "game_config/ini_failure_line.h"

#include "game_config/ini_document.h"
#include "game_config/ini_whitespace.h"

#include <set>

namespace {

// The section that `line` alone opens, "default" included, or nothing when it
// is not a header line.
std::optional<std::string> headerOf(std::string_view line)
{
    // An indented line continues the one above it and is never a header.
    if (line.empty() || whitespaceLengthAt(line, 0) > 0)
        return std::nullopt;
    try {
        const std::vector<std::string> names = IniDocument::parse(line).sectionNames();
        if (names.size() == 1)
            return names.front();
    } catch (const IniError &error) {
        if (std::string_view(error.what()) == "ValueError")
            return std::string("default");
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> offendingHeaderLine(std::string_view text)
{
    std::set<std::string, std::less<>> seen;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        const std::string_view line = text.substr(start, end - start);
        if (const std::optional<std::string> name = headerOf(line)) {
            if (*name == "default" || !seen.insert(*name).second)
                return std::string(line);
        }
        start = end + 1;
    }
    return std::nullopt;
}
