/*
 * Checks that bytes are well-formed UTF-8 in one pass, without computing code points. isUtf8 skips
 * blocks of ASCII; otherwise the lead byte sets the length and the range of the second byte, and
 * the position moves on by whole characters. isUtf8Text also refuses a zero byte, which is valid
 * UTF-8 and passes isUtf8.
 */
#include "ini_file/utf8_validation.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

bool isUtf8(std::string_view bytes)
{
    std::size_t position = 0;
    while (position < bytes.size()) {
        // Most text is ASCII: pass eight such bytes at a time.
        std::uint64_t eightBytes = 0;
        if (bytes.size() - position >= 8) {
            // Copying works at any alignment of the bytes.
            std::memcpy(&eightBytes, bytes.data() + position, 8);
            // The mask tests the top bit of each byte, so the byte order of the machine does not
            // matter.
            if ((eightBytes & 0x8080808080808080u) == 0) {
                position += 8;
                continue;
            }
        }
        const auto lead = static_cast<unsigned char>(bytes[position]);
        if (lead < 0x80) {
            ++position;
            continue;
        }
        std::size_t length = 0;
        // The range of the second byte excludes overlong forms, surrogates and
        // code points above U+10FFFF.
        unsigned char secondMin = 0x80;
        unsigned char secondMax = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                secondMin = 0xA0;
            else if (lead == 0xED)
                secondMax = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                secondMin = 0x90;
            else if (lead == 0xF4)
                secondMax = 0x8F;
        } else {
            // A continuation byte, 0xC0, 0xC1 or anything above 0xF4 cannot start a character.
            return false;
        }
        // A character cut off by the end is invalid; this check also keeps the reads below inside
        // the text.
        if (bytes.size() - position < length)
            return false;
        const auto second = static_cast<unsigned char>(bytes[position + 1]);
        if (second < secondMin || second > secondMax)
            return false;
        for (std::size_t i = 2; i < length; ++i) {
            if (!isContinuation(static_cast<unsigned char>(bytes[position + i])))
                return false;
        }
        position += length;
    }
    return true;
}

bool isUtf8Text(std::string_view bytes) { return bytes.find('\0') == std::string_view::npos && isUtf8(bytes); }
