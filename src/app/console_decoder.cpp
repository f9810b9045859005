/*
 * Decodes child output with a decoder that carries a split character over to the next chunk, then
 * trims the resulting text.
 */
#include "app/console_decoder.h"

namespace {

bool isTrimmed(QChar c)
{
    return c.isSpace() || c == QChar(0xFEFF);
}

}  // namespace

std::optional<QString> ConsoleDecoder::decode(QByteArrayView chunk)
{
    const QString text = m_decoder.decode(chunk);
    if (m_decoder.hasError()) {
        m_decoder.resetState();
        return std::nullopt;
    }
    if (text.isEmpty())
        return std::nullopt;
    return trimConsoleText(text);
}

QString trimConsoleText(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Text of white space alone leaves begin equal to end and gives an empty string.
    while (begin < end && isTrimmed(text[begin]))
        ++begin;
    while (end > begin && isTrimmed(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}
