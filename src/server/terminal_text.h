#pragma once

#include <string>
#include <string_view>

// Turns what a program writes (into a terminal or a pipe) back into plain
// text: its escape sequences (colours, cursor moves, window titles, screen
// clears, clipboard writes) and control characters are left out, and so are
// the characters that change how the text around them is shown: C1 controls
// (U+0080 to U+009F, which terminals take for the 8-bit forms of escape
// sequences) and the bidirectional embeddings, overrides and isolates (U+202A
// to U+202E, U+2066 to U+2069), with which "gpj.exe" shows as "exe.jpg". Text,
// tabs and line breaks pass unchanged. A sequence may be split over chunks, so
// the filter keeps its place between calls; other UTF-8 passes as it is.
class TerminalTextFilter {
public:
    std::string filter(std::string_view chunk);

private:
    void take(unsigned char c, std::string &text);
    void show(unsigned char c, std::string &text);

    enum class State {
        Text,
        Escape,  // after ESC
        EscapeIntermediate,  // ESC and intermediate bytes, before the final byte
        ControlSequence,  // CSI: ESC [ parameters, intermediates, final byte
        ControlString,  // OSC, DCS, SOS, PM, APC: up to BEL or ESC backslash
        ControlStringEscape  // an ESC inside a control string
    };

    State m_state = State::Text;
    // The first bytes of a character that may be one to leave out.
    std::string m_heldCharacter;
};
