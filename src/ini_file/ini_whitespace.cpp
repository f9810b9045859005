/*
 * Finds the white space character that starts or ends at a byte position, and builds the trims on
 * that. Both length functions share the three-byte table and give 0 for other text as well as for
 * a sequence cut short. The trims step by the length found until it is 0, and return views into
 * the caller's bytes without copying.
 */
#include "ini_file/ini_whitespace.h"

namespace {

unsigned char byteAt(std::string_view text, std::size_t position) { return static_cast<unsigned char>(text[position]); }

bool isAsciiWhitespace(unsigned char byte) { return byte == ' ' || (byte >= 0x09 && byte <= 0x0D); }

bool isThreeByteWhitespace(unsigned char lead, unsigned char second, unsigned char third)
{
    switch (lead) {
    case 0xE1:  // U+1680
        return second == 0x9A && third == 0x80;
    case 0xE2:  // U+2000 to U+200A, U+202F, U+205F
        return (second == 0x80 && ((third >= 0x80 && third <= 0x8A) || third == 0xAF)) ||
               (second == 0x81 && third == 0x9F);
    case 0xE3:  // U+3000
        return second == 0x80 && third == 0x80;
    case 0xEF:  // U+FEFF
        return second == 0xBB && third == 0xBF;
    default:
        return false;
    }
}

}  // namespace

// `position` must be less than the text's size, as the first byte is read unchecked; the loop in
// trimLeadingWhitespace ensures that.
std::size_t whitespaceLengthAt(std::string_view text, std::size_t position)
{
    const unsigned char lead = byteAt(text, position);
    if (lead < 0x80)
        return isAsciiWhitespace(lead) ? 1 : 0;
    // Counts the lead byte too. It is compared before the later bytes are read, so a character cut
    // off by the end of the text gives 0 instead of a read past it.
    const std::size_t remaining = text.size() - position;
    if (lead == 0xC2)  // U+00A0
        return remaining >= 2 && byteAt(text, position + 1) == 0xA0 ? 2 : 0;
    if (remaining >= 3 && isThreeByteWhitespace(lead, byteAt(text, position + 1), byteAt(text, position + 2)))
        return 3;
    return 0;
}

std::size_t whitespaceLengthBefore(std::string_view text, std::size_t end)
{
    // Ends the trailing trim of a text that is all white space: for two spaces `end` goes 2, 1, 0.
    if (end == 0)
        return 0;
    const unsigned char last = byteAt(text, end - 1);
    if (last < 0x80)
        return isAsciiWhitespace(last) ? 1 : 0;
    // Lead bytes never occur inside a character, so a match here is a whole one.
    if (end >= 2 && last == 0xA0 && byteAt(text, end - 2) == 0xC2)
        return 2;
    if (end >= 3 && isThreeByteWhitespace(byteAt(text, end - 3), byteAt(text, end - 2), last))
        return 3;
    return 0;
}

std::string_view trimLeadingWhitespace(std::string_view text)
{
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t length = whitespaceLengthAt(text, start);
        if (length == 0)
            break;
        start += length;
    }
    return text.substr(start);
}

std::string_view trimTrailingWhitespace(std::string_view text)
{
    std::size_t end = text.size();
    while (const std::size_t length = whitespaceLengthBefore(text, end))
        end -= length;
    return text.substr(0, end);
}

std::string_view trimWhitespace(std::string_view text) { return trimTrailingWhitespace(trimLeadingWhitespace(text)); }
