#pragma once

#include "console/console_text.h"

#include <QByteArray>

#include <optional>

// Turns chunks of child output into console entries. The decoding is strict and
// carries on across chunks, so a character split over two chunks comes out whole
// in the entry of the second.
class ConsoleDecoder final {
public:
    // The entry for `chunk`, or nothing when the chunk completes no character or
    // holds bytes that are not UTF-8 (the decoder then starts afresh). The entry is
    // trimmed of white space (Unicode White_Space and U+FEFF) at both ends.
    std::optional<ConsoleText> decode(const QByteArray &chunk);

private:
    // The start of a character left incomplete by the chunks so far.
    QByteArray m_incomplete;
};
