/*
 * Queues each chunk as a call of its own, emitted later by the channel's event loop.
 */
#include "console/console_channel.h"

void ConsoleChannel::write(const QByteArray &chunk)
{
    QMetaObject::invokeMethod(
        this, [this, chunk] { emit chunkArrived(chunk); }, Qt::QueuedConnection);
}
