#include "server/terminal_text.h"

#include "server/terminal_text_scan.h"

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

std::string TerminalTextFilter::filter(std::string_view chunk)
{
    std::string text;
    text.reserve(m_heldCharacter.size() + chunk.size());
    for (std::size_t at = 0; at < chunk.size(); ++at) {
        // In plain text, what no rule touches is copied a run at a time.
        if (m_state == State::Text && m_heldCharacter.empty()) {
            const std::size_t clean = cleanTextLength(chunk.substr(at));
            text.append(chunk.substr(at, clean));
            at += clean;
            if (at == chunk.size())
                break;
        }
        take(static_cast<unsigned char>(chunk[at]), text);
    }
    return text;
}

// In UTF-8, a C1 control is C2 80 to C2 9F; the embeddings and overrides are
// E2 80 AA to E2 80 AE, the isolates E2 81 A6 to E2 81 A9. A first byte of one
// is held until the bytes after it tell, in this chunk or the next; what the
// sequences leave out can bring such bytes together, so these come last.
void TerminalTextFilter::show(unsigned char c, std::string &text)
{
    const auto within = [c](unsigned char low, unsigned char high) { return c >= low && c <= high; };
    const auto held = [this](std::size_t at) { return static_cast<unsigned char>(m_heldCharacter[at]); };
    if (m_heldCharacter.empty()) {
        if (c == 0xC2 || c == 0xE2)
            m_heldCharacter.push_back(static_cast<char>(c));
        else
            text.push_back(static_cast<char>(c));
        return;
    }
    if (m_heldCharacter.size() == 1 && held(0) == 0xE2 && (c == 0x80 || c == 0x81)) {
        m_heldCharacter.push_back(static_cast<char>(c));
        return;
    }
    const bool leftOut = m_heldCharacter.size() == 1
                             ? held(0) == 0xC2 && within(0x80, 0x9F)
                             : (held(1) == 0x80 && within(0xAA, 0xAE)) || (held(1) == 0x81 && within(0xA6, 0xA9));
    if (leftOut) {
        m_heldCharacter.clear();
        return;
    }
    // Not one to leave out: the held bytes pass, and this one is read afresh.
    text += std::exchange(m_heldCharacter, {});
    show(c, text);
}

void TerminalTextFilter::take(unsigned char c, std::string &text)
{
    switch (m_state) {
    case State::Text:
        if (c == kEscape)
            m_state = State::Escape;
        else if (isShown(c))
            show(c, text);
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
