/*
 * Turns the remembered router forwards into text and back, one line for each with the port, a
 * space and the URL, and has them removed on a pool thread.
 */
#include "hosting/router_forwards.h"

#include "platform/upnp_router.h"

#include <QtConcurrent/QtConcurrentRun>

std::vector<RouterForwardRecord> parseRouterForwards(std::string_view text)
{
    std::vector<RouterForwardRecord> records;
    for (const QString &line : QString::fromUtf8(text.data(), qsizetype(text.size())).split(QLatin1Char('\n'))) {
        const qsizetype space = line.indexOf(QLatin1Char(' '));
        bool parsed = false;
        const uint port = line.left(space).toUInt(&parsed);
        // Checked as a wider number before it is narrowed: 70000 is dropped here, where a cast
        // alone would make it 4464. A line with no space, or one that begins with it, is dropped
        // too.
        if (space > 0 && parsed && port > 0 && port <= 65535)
            records.push_back({static_cast<quint16>(port), line.mid(space + 1)});
    }
    return records;
}

std::string routerForwardsText(const std::vector<RouterForwardRecord> &records)
{
    std::string text;
    for (const RouterForwardRecord &record : records)
        text += std::to_string(record.port) + ' ' + record.rootDescriptionUrl.toStdString() + '\n';
    return text;
}

QFuture<void> removeRouterForwards(const std::vector<RouterForwardRecord> &records)
{
    // Each call's time is bounded by miniupnpc's own limits.
    return QtConcurrent::run([records] {
        // Works on its own copy of the records, and a removal that fails does not keep the next
        // ones from being tried.
        for (const RouterForwardRecord &record : records)
            (void)upnp_router::removeForward(record.rootDescriptionUrl, record.port);
    });
}
