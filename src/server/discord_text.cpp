/*
 * Both functions walk UTF-8 by the length that each lead byte gives. discordSafeText() judges one
 * sequence at a time: it drops it, turns it into a space, or copies it, with a backslash before it
 * or an invisible space after it where needed. cutToCharacters() only counts sequences and escapes
 * nothing.
 */
#include "server/discord_text.h"

namespace {

constexpr std::string_view kInvisibleSpace = "\xE2\x80\x8B";
// The backslash is itself in the list: one already in the text is doubled, so it cannot cancel the
// escape put before the character that follows it.
constexpr std::string_view kMarkdown = "\\*_~`|>#-[]()<:";

// The length in bytes of the UTF-8 sequence that starts with `lead`; 1 for a stray byte.
std::size_t sequenceLength(unsigned char lead)
{
    if (lead > 0xF4)
        return 1;
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    // C0 and C1 could only start overlong forms, so they count as stray bytes, as the continuation
    // bytes 80 to BF do.
    if (lead >= 0xC2 && lead < 0xE0)
        return 2;
    return 1;
}

// C1 controls (U+0080–U+009F) and the bidirectional embeddings, overrides and isolates.
bool isHiddenControl(std::string_view sequence)
{
    if (sequence.size() == 2)
        return static_cast<unsigned char>(sequence[0]) == 0xC2 && static_cast<unsigned char>(sequence[1]) <= 0x9F;
    if (sequence.size() != 3 || static_cast<unsigned char>(sequence[0]) != 0xE2)
        return false;
    const auto second = static_cast<unsigned char>(sequence[1]);
    const auto third = static_cast<unsigned char>(sequence[2]);
    // The ranges are U+202A to U+202E and U+2066 to U+2069; the last two tests add the
    // left-to-right and right-to-left marks, U+200E and U+200F.
    return (second == 0x80 && third >= 0xAA && third <= 0xAE) || (second == 0x81 && third >= 0xA6 && third <= 0xA9) ||
           (second == 0x80 && third == 0x8E) || (second == 0x80 && third == 0x8F);
}

}  // namespace

std::string discordSafeText(std::string_view utf8)
{
    std::string safe;
    safe.reserve(utf8.size() + utf8.size() / 4);
    for (std::size_t at = 0; at < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        const std::size_t length = std::min(sequenceLength(lead), utf8.size() - at);
        const std::string_view sequence = utf8.substr(at, length);
        at += length;
        // A character cut off at the end is no character.
        if (length < sequenceLength(lead))
            continue;
        if (length == 1 && (lead < 0x20 || lead == 0x7F)) {
            if (lead == '\n' || lead == '\t')
                safe += ' ';
            continue;
        }
        if (length == 1 && lead >= 0x80)
            continue;
        if (isHiddenControl(sequence))
            continue;
        if (length == 1 && kMarkdown.find(static_cast<char>(lead)) != std::string_view::npos)
            safe += '\\';
        safe += sequence;
        if (lead == '@')
            safe += kInvisibleSpace;
    }
    return safe;
}

std::string cutToCharacters(std::string_view utf8, std::size_t maxCharacters)
{
    std::size_t characters = 0;
    std::size_t at = 0;
    while (at < utf8.size() && characters < maxCharacters) {
        at += std::min(sequenceLength(static_cast<unsigned char>(utf8[at])), utf8.size() - at);
        ++characters;
    }
    if (at >= utf8.size())
        return std::string(utf8);
    // The mark takes the place of the last character kept.
    std::size_t end = 0;
    // With a maximum of 3, "abcd" keeps two characters and becomes "ab…", while "abc" has already
    // been returned whole.
    for (std::size_t kept = 0; kept + 1 < maxCharacters; ++kept)
        end += std::min(sequenceLength(static_cast<unsigned char>(utf8[end])), utf8.size() - end);
    return std::string(utf8.substr(0, end)) + "\xE2\x80\xA6";
}
