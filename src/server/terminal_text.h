#pragma once

#include <string>
#include <string_view>

// Turns what a program writes into a terminal back into plain text: its
// escape sequences (colours, cursor moves, window titles, screen clears) and
// control characters are left out; text, tabs and line breaks pass unchanged.
// A sequence may be split over chunks, so the filter keeps its place between
// calls. Bytes from 0x80 up pass as they are, so UTF-8 text is never cut.
class TerminalTextFilter {
public:
    std::string filter(std::string_view chunk);

private:
    void take(unsigned char c, std::string &text);

    enum class State {
        Text,
        Escape,             // after ESC
        EscapeIntermediate, // ESC and intermediate bytes, before the final byte
        ControlSequence,    // CSI: ESC [ parameters, intermediates, final byte
        ControlString,      // OSC, DCS, SOS, PM, APC: up to BEL or ESC backslash
        ControlStringEscape // an ESC inside a control string
    };

    State m_state = State::Text;
};
