#pragma once

#include <string>
#include <string_view>

// The terminal text filter's rules stated the plain way, one byte at a time in
// two passes (the escape sequences and control characters, then the C1 and
// bidirectional controls in what is left), without the filter's fast path for
// clean runs. The filter must give what this gives for every input, however
// it is cut into chunks.
class TerminalTextReference final {
public:
    std::string filter(std::string_view chunk);

private:
    void take(unsigned char c, std::string &text);
    std::string withoutLayoutCharacters(const std::string &text);

    enum class State { Text, Escape, EscapeIntermediate, ControlSequence, ControlString, ControlStringEscape };

    State m_state = State::Text;
    std::string m_pendingCharacter;
};
