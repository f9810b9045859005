#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The ports one server of Harbrix listens on.
struct ServerPorts {
    std::string name;
    std::uint16_t gamePort;
    // Nothing while its remote console is off.
    std::optional<std::uint16_t> rconPort;
};

enum class PortUse { Game, RemoteConsole };

// One use of a port by one server.
struct PortUser {
    std::string server;
    PortUse use;

    bool operator==(const PortUser &) const = default;
};

// Two uses of one port, of which only one can have it: one server's game port
// and its own remote console, or two servers.
struct PortConflict {
    std::uint16_t port;
    PortUser first;
    PortUser second;

    bool operator==(const PortConflict &) const = default;
};

// Every pair of uses among `servers` that share a port, in the order the
// servers and then their ports are listed: each pair once.
std::vector<PortConflict> portConflicts(const std::vector<ServerPorts> &servers);
