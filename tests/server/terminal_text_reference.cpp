#include "terminal_text_reference.h"

#include <utility>

namespace {

constexpr unsigned char kEscape = 0x1b;
constexpr unsigned char kBell = 0x07;
// Cancel and substitute end any sequence, as terminals do.
constexpr unsigned char kCancel = 0x18;
constexpr unsigned char kSubstitute = 0x1a;

bool isLineBreak(unsigned char c) { return c == '\n' || c == '\r'; }

// Text, tabs and line breaks; every other control character is dropped.
bool isShown(unsigned char c) { return c == '\t' || isLineBreak(c) || (c >= 0x20 && c != 0x7f); }

bool isIntermediate(unsigned char c) { return c >= 0x20 && c <= 0x2f; }
bool isParameter(unsigned char c) { return c >= 0x30 && c <= 0x3f; }
bool isFinal(unsigned char c) { return c >= 0x40 && c <= 0x7e; }

// ESC followed by one of these starts a string that runs to its terminator.
bool startsControlString(unsigned char c) { return c == ']' || c == 'P' || c == 'X' || c == '^' || c == '_'; }

}  // namespace

std::string TerminalTextReference::filter(std::string_view chunk)
{
    std::string text;
    text.reserve(chunk.size());
    for (const char byte : chunk)
        take(static_cast<unsigned char>(byte), text);
    return withoutLayoutCharacters(text);
}

// In UTF-8, a C1 control is C2 80 to C2 9F; the embeddings and overrides are
// E2 80 AA to E2 80 AE, the isolates E2 81 A6 to E2 81 A9.
std::string TerminalTextReference::withoutLayoutCharacters(const std::string &chunk)
{
    const std::string text = std::exchange(m_pendingCharacter, {}) + chunk;
    const auto byteAt = [&text](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const auto within = [](unsigned char c, unsigned char low, unsigned char high) { return c >= low && c <= high; };
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const unsigned char c = byteAt(at);
        const std::size_t left = text.size() - at;
        if (c == 0xC2) {
            if (left < 2) {
                m_pendingCharacter = text.substr(at);
                break;
            }
            if (within(byteAt(at + 1), 0x80, 0x9F)) {
                at += 1;
                continue;
            }
        } else if (c == 0xE2 && (left < 2 || byteAt(at + 1) == 0x80 || byteAt(at + 1) == 0x81)) {
            if (left < 3) {
                m_pendingCharacter = text.substr(at);
                break;
            }
            const unsigned char second = byteAt(at + 1);
            const unsigned char third = byteAt(at + 2);
            if ((second == 0x80 && within(third, 0xAA, 0xAE)) || (second == 0x81 && within(third, 0xA6, 0xA9))) {
                at += 2;
                continue;
            }
        }
        shown.push_back(static_cast<char>(c));
    }
    return shown;
}

void TerminalTextReference::take(unsigned char c, std::string &text)
{
    switch (m_state) {
    case State::Text:
        if (c == kEscape)
            m_state = State::Escape;
        else if (isShown(c))
            text.push_back(static_cast<char>(c));
        return;
    case State::Escape:
        if (c == '[')
            m_state = State::ControlSequence;
        else if (startsControlString(c))
            m_state = State::ControlString;
        else if (isIntermediate(c))
            m_state = State::EscapeIntermediate;
        else if (c != kEscape) {
            // ESC and one byte (ESC 7, ESC =, ESC M) is a whole sequence; ESC
            // before a control character is no sequence, and that byte is read as text.
            m_state = State::Text;
            if (!isParameter(c) && !isFinal(c))
                take(c, text);
        }
        return;
    case State::EscapeIntermediate:
    case State::ControlSequence: {
        const bool inControlSequence = m_state == State::ControlSequence;
        if (isIntermediate(c) || (inControlSequence && isParameter(c)))
            return;
        m_state = State::Text;
        // A final byte ends the sequence (after intermediates, digits are finals
        // too); anything else breaks it off and is read as text.
        const bool ends = isFinal(c) || (!inControlSequence && isParameter(c));
        if (!ends)
            take(c, text);
        return;
    }
    case State::ControlString:
        if (c == kEscape)
            m_state = State::ControlStringEscape;
        else if (c == kBell || c == kCancel || c == kSubstitute)
            m_state = State::Text;
        else if (isLineBreak(c)) {
            // A title never holds a line break: a string left open must not swallow the lines after it.
            m_state = State::Text;
            take(c, text);
        }
        return;
    case State::ControlStringEscape:
        // ESC backslash terminates the string; ESC before anything else starts a new sequence.
        m_state = State::Escape;
        if (c == '\\')
            m_state = State::Text;
        else
            take(c, text);
        return;
    }
}
