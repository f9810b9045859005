#include "server/port_conflicts.h"

namespace {

struct PortUsage {
    std::uint16_t port;
    PortUser user;
};

std::vector<PortUsage> usagesOf(const std::vector<ServerPorts> &servers)
{
    std::vector<PortUsage> usages;
    for (const ServerPorts &server : servers) {
        usages.push_back({server.gamePort, {server.name, PortUse::Game}});
        if (server.rconPort)
            usages.push_back({*server.rconPort, {server.name, PortUse::RemoteConsole}});
    }
    return usages;
}

}  // namespace

std::vector<PortConflict> portConflicts(const std::vector<ServerPorts> &servers)
{
    const std::vector<PortUsage> usages = usagesOf(servers);
    std::vector<PortConflict> conflicts;
    for (std::size_t i = 0; i < usages.size(); ++i)
        for (std::size_t j = i + 1; j < usages.size(); ++j)
            if (usages[i].port == usages[j].port)
                conflicts.push_back({usages[i].port, usages[i].user, usages[j].user});
    return conflicts;
}
