#include "console/console_decoder.h"

#include "ini_file/utf8_validation.h"

#include <QChar>

#include <string_view>

namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// How many bytes the character beginning with `lead` has.
int sequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    return 4;
}

// Whether `prefix`, shorter than a whole character, can still become valid UTF-8:
// a lead byte that some character begins with, and continuation bytes in the
// ranges that lead allows (no overlong forms, surrogates or code points past U+10FFFF).
bool isCharacterPrefix(QByteArrayView prefix)
{
    const auto lead = static_cast<unsigned char>(prefix[0]);
    if (lead < 0xC2 || lead > 0xF4)
        return false;
    if (prefix.size() > 1) {
        const auto second = static_cast<unsigned char>(prefix[1]);
        const unsigned char lowest = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char highest = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
        if (second < lowest || second > highest)
            return false;
    }
    return prefix.size() < 3 || isContinuation(static_cast<unsigned char>(prefix[2]));
}

// How many bytes at the end of `bytes` begin a character that is not complete yet.
// A tail that no character can begin with is left in place, for the check to reject.
qsizetype incompleteTail(QByteArrayView bytes)
{
    const qsizetype size = bytes.size();
    for (qsizetype back = 1; back <= std::min<qsizetype>(size, 4); ++back) {
        const auto byte = static_cast<unsigned char>(bytes[size - back]);
        if (isContinuation(byte))
            continue;
        const bool incomplete = sequenceLength(byte) > back && isCharacterPrefix(bytes.last(back));
        return incomplete ? back : 0;
    }
    return 0;
}

// The code point at `bytes[at]`, which begins a whole character of valid UTF-8.
char32_t codePointAt(QByteArrayView bytes, qsizetype at, int length)
{
    const auto byte = [&bytes, at](qsizetype i) { return static_cast<unsigned char>(bytes[at + i]); };
    switch (length) {
    case 1:
        return byte(0);
    case 2:
        return (char32_t(byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
    case 3:
        return (char32_t(byte(0) & 0x0F) << 12) | (char32_t(byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
    default:
        return (char32_t(byte(0) & 0x07) << 18) | (char32_t(byte(1) & 0x3F) << 12) | (char32_t(byte(2) & 0x3F) << 6) |
               (byte(3) & 0x3F);
    }
}

bool isTrimmed(char32_t c) { return c == 0xFEFF || QChar::isSpace(c); }

std::string_view asStringView(QByteArrayView bytes) { return {bytes.data(), static_cast<std::size_t>(bytes.size())}; }

// `text` without the white space that a console entry is trimmed of at either end.
ConsoleText trimConsoleText(ConsoleText text)
{
    const QByteArrayView bytes = text.bytes();
    qsizetype begin = 0;
    qsizetype end = bytes.size();
    while (begin < end) {
        const int length = sequenceLength(static_cast<unsigned char>(bytes[begin]));
        if (!isTrimmed(codePointAt(bytes, begin, length)))
            break;
        begin += length;
    }
    while (end > begin) {
        qsizetype start = end - 1;
        while (start > begin && isContinuation(static_cast<unsigned char>(bytes[start])))
            --start;
        if (!isTrimmed(codePointAt(bytes, start, static_cast<int>(end - start))))
            break;
        end = start;
    }
    text.begin += begin;
    text.size = end - begin;
    return text;
}

}  // namespace

std::optional<ConsoleText> ConsoleDecoder::decode(const QByteArray &chunk)
{
    // Only a character split over chunks costs a copy; otherwise the entry shares the chunk.
    const QByteArray bytes = m_incomplete.isEmpty() ? chunk : m_incomplete + chunk;
    const qsizetype tail = incompleteTail(bytes);
    const qsizetype complete = bytes.size() - tail;
    if (!isUtf8(asStringView(QByteArrayView(bytes).first(complete)))) {
        m_incomplete.clear();
        return std::nullopt;
    }
    m_incomplete = bytes.sliced(complete);
    if (complete == 0)
        return std::nullopt;
    return trimConsoleText({bytes, 0, complete});
}
