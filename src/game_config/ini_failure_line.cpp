/*
 * Finds and words the line that makes an INI text fail to parse. offendingHeaderLine feeds
 * IniDocument::parse single lines and compares the section names it gets, while
 * describeParseFailure parses the whole text once and takes the line from the error.
 */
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
        // A line parsed alone cannot repeat a header, so this error is taken to mean the default
        // section.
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
        // Without a further line end the line runs to the end of the text. A "\r\n" pair yields an
        // empty line in between, which headerOf passes over.
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        const std::string_view line = text.substr(start, end - start);
        if (const std::optional<std::string> name = headerOf(line)) {
            // insert() fails for a name seen before: of [A], [B], [A] the third line is returned.
            if (*name == "default" || !seen.insert(*name).second)
                return std::string(line);
        }
        start = end + 1;
    }
    return std::nullopt;
}

std::optional<std::string> describeParseFailure(std::string_view text)
{
    try {
        IniDocument::parse(text);
        return std::nullopt;
    } catch (const IniError &error) {
        const std::string number = std::to_string(error.lineNumber());
        const std::string shown = "\"" + shortenedForDisplay(error.line()) + "\"";
        if (std::string_view(error.what()).starts_with("Unrecognized line"))
            return "Unrecognized line " + number + ": " + shown;
        return std::string(error.what()) + " at line " + number + ": " + shown;
    }
}

std::string shortenedForDisplay(std::string_view text, std::size_t maxCharacters)
{
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // A byte that does not continue a UTF-8 sequence starts a character.
        if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
            continue;
        // Tested at the first byte of the next character, so text of exactly the limit stays
        // whole: with a limit of 2, "aéb" is cut at byte 3 and gives "aé…".
        if (characters == maxCharacters)
            return std::string(text.substr(0, at)) + "…";
        ++characters;
    }
    return std::string(text);
}
