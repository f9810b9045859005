/*
 * Converts file bytes to UTF-8 and back. Decoding picks the byte order from the mark and joins
 * surrogate pairs into code points; encoding walks the UTF-8 by code point and splits them again.
 * The encoding returned by decodeFileText is meant to be handed to encodeFileText, so that a file
 * keeps its form.
 */
#include "ini_file/file_text_encoding.h"

#include <cstdint>

namespace {

// substr stops at the end of the text, so input shorter than the prefix compares unequal.
bool startsWith(std::string_view bytes, std::string_view prefix) { return bytes.substr(0, prefix.size()) == prefix; }

// Needs two bytes at `at`. They go through unsigned char, as a negative char would set the upper
// bits: 42 30 in little endian gives 0x3042.
char32_t codeUnitAt(std::string_view bytes, std::size_t at, bool littleEndian)
{
    const auto low = static_cast<unsigned char>(bytes[littleEndian ? at : at + 1]);
    const auto high = static_cast<unsigned char>(bytes[littleEndian ? at + 1 : at]);
    return static_cast<char32_t>(high << 8 | low);
}

// The lead byte tells the length and each further byte carries six bits: 0x3042 becomes E3 81 82.
void appendUtf8(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void appendUtf16(std::string &out, char32_t c, bool littleEndian)
{
    const auto unit = [&out, littleEndian](char32_t u) {
        const auto low = static_cast<char>(u & 0xFF);
        const auto high = static_cast<char>(u >> 8 & 0xFF);
        out += littleEndian ? low : high;
        out += littleEndian ? high : low;
    };
    if (c < 0x10000)
        return unit(c);
    // Above 0xFFFF a code point takes two units of ten bits each: 0x1F600 leaves 0xF600, which
    // gives D83D and DE00.
    c -= 0x10000;
    unit(0xD800 + (c >> 10));
    unit(0xDC00 + (c & 0x3FF));
}

std::optional<std::string> utf16ToUtf8(std::string_view bytes, bool littleEndian)
{
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size(); at += 2) {
        char32_t c = codeUnitAt(bytes, at, littleEndian);
        // A low surrogate is valid only after a high one, and the branch below consumes both
        // together, so one met here has no partner.
        if (c >= 0xDC00 && c <= 0xDFFF)
            return std::nullopt;
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (at + 2 >= bytes.size())
                return std::nullopt;
            const char32_t next = codeUnitAt(bytes, at + 2, littleEndian);
            if (next < 0xDC00 || next > 0xDFFF)
                return std::nullopt;
            // The reverse of appendUtf16: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (next - 0xDC00);
            // Together with the loop's own step this passes all four bytes of the pair.
            at += 2;
        }
        appendUtf8(out, c);
    }
    return out;
}

// The next code point of well-formed UTF-8 at `at`, which moves past it.
char32_t nextCodePoint(std::string_view utf8, std::size_t &at)
{
    const auto lead = static_cast<unsigned char>(utf8[at++]);
    if (lead < 0x80)
        return lead;
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    // Keeps the lead byte's payload bits: E3 has two bytes to follow, so the mask is 0x0F and
    // leaves 3.
    char32_t c = lead & (0x3F >> extra);
    for (int i = 0; i < extra && at < utf8.size(); ++i)
        c = c << 6 | (static_cast<unsigned char>(utf8[at++]) & 0x3F);
    return c;
}

}  // namespace

std::optional<DecodedFileText> decodeFileText(std::string_view bytes)
{
    for (const bool littleEndian : {true, false}) {
        if (!startsWith(bytes, littleEndian ? "\xFF\xFE" : "\xFE\xFF"))
            continue;
        // Broken UTF-16 is a failure and is not tried as UTF-8. A file of the mark alone decodes
        // to empty text and keeps its UTF-16 encoding.
        std::optional<std::string> text = utf16ToUtf8(bytes.substr(2), littleEndian);
        if (!text)
            return std::nullopt;
        return DecodedFileText{std::move(*text),
                               littleEndian ? FileTextEncoding::Utf16LittleEndian : FileTextEncoding::Utf16BigEndian};
    }
    return DecodedFileText{std::string(bytes), FileTextEncoding::Utf8};
}

std::string encodeFileText(std::string_view utf8, FileTextEncoding encoding)
{
    if (encoding == FileTextEncoding::Utf8)
        return std::string(utf8);
    const bool littleEndian = encoding == FileTextEncoding::Utf16LittleEndian;
    std::string out = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    out.reserve(2 + utf8.size() * 2);
    char32_t previous = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        const char32_t c = nextCodePoint(utf8, at);
        // A line feed that already follows a carriage return gets no second one, so "a\nb" and
        // "a\r\nb" are stored alike.
        if (c == '\n' && previous != '\r')
            appendUtf16(out, '\r', littleEndian);
        appendUtf16(out, c, littleEndian);
        previous = c;
    }
    return out;
}
