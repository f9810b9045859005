#include "app/application_console.h"

#include "app/console_channel.h"
#include "app/console_lines.h"

ApplicationConsole::ApplicationConsole(QObject *parent)
    : QObject(parent), m_channel(new ConsoleChannel(this)), m_lines(new ConsoleLines(this))
{
    connect(m_channel, &ConsoleChannel::chunkArrived, this, &ApplicationConsole::onChunk);
}

void ApplicationConsole::onChunk(const QByteArray &chunk)
{
    if (std::optional<ConsoleText> entry = m_decoder.decode(chunk))
        m_lines->append(*std::move(entry));
}
