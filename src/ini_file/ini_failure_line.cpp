#include "ini_file/ini_failure_line.h"

namespace {

// A failure's own text is short; this bounds one that quotes a line.
constexpr std::size_t kShownMessageCharacters = 200;

}  // namespace

std::string describeIniError(const IniError &error)
{
    const std::string_view message = error.what();
    if (error.lineNumber() == 0)
        return shortenedForDisplay(message, kShownMessageCharacters);
    // Appended piece by piece: GCC 12 warns falsely about "\"" + a temporary string.
    std::string text = message.starts_with("Unrecognized line") ? std::string("Unrecognized line ")
                                                                : std::string(message) + " at line ";
    text += std::to_string(error.lineNumber());
    text += ": \"";
    text += shortenedForDisplay(error.line());
    text += '"';
    return text;
}

std::string shortenedForDisplay(std::string_view text, std::size_t maxCharacters)
{
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // A byte that does not continue a UTF-8 sequence starts a character.
        if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
            continue;
        if (characters == maxCharacters)
            return std::string(text.substr(0, at)) + "…";
        ++characters;
    }
    return std::string(text);
}
