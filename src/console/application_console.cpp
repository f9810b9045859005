/*
 * Joins the console's parts: each chunk from the channel goes through the decoder, and the entry
 * that comes out is added to the lines.
 */
#include "console/application_console.h"

#include "console/console_channel.h"
#include "console/console_lines.h"

ApplicationConsole::ApplicationConsole(QObject *parent)
    : QObject(parent), m_channel(new ConsoleChannel(this)), m_lines(new ConsoleLines(this))
{
    connect(m_channel, &ConsoleChannel::chunkArrived, this, &ApplicationConsole::onChunk);
}

void ApplicationConsole::onChunk(const QByteArray &chunk)
{
    // One decoder serves all chunks, as it carries a split character over to the next.
    if (std::optional<ConsoleText> entry = m_decoder.decode(chunk))
        m_lines->append(*std::move(entry));
}
