#pragma once

#include <QString>
#include <QStringDecoder>

#include <optional>

// Turns chunks of child output into console entries. One strict UTF-8 decoder
// serves every chunk, so a character split over two chunks comes out whole.
class ConsoleDecoder final {
public:
    // The entry for `chunk`, or nothing when the chunk completes no character or
    // holds bytes that are not UTF-8 (the decoder then starts afresh).
    std::optional<QString> decode(QByteArrayView chunk);

private:
    QStringDecoder m_decoder{QStringDecoder::Utf8};
};

// `text` without white space (Unicode White_Space and U+FEFF) at either end.
QString trimConsoleText(const QString &text);
