#pragma once

#include <QFuture>
#include <QString>

#include <string>
#include <string_view>
#include <vector>

// A forward of the router that Harbrix made for a server, remembered so that
// Harbrix, and only Harbrix's, takes it away again.
struct RouterForwardRecord {
    quint16 port = 0;
    QString rootDescriptionUrl;

    bool operator==(const RouterForwardRecord &) const = default;
};

// The records as ServerSettings keeps them, and back; a line that is not one is left out.
std::vector<RouterForwardRecord> parseRouterForwards(std::string_view text);
std::string routerForwardsText(const std::vector<RouterForwardRecord> &records);

// Asks the routers of `records` to remove those forwards, off the UI thread,
// for a server that Harbrix forgets: nobody waits for it, and a router that
// is gone keeps its forward (the host then removes it on the router's page).
// The future is there for a caller that must know when it has ended.
QFuture<void> removeRouterForwards(const std::vector<RouterForwardRecord> &records);
