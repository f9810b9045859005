#pragma once

#include <QtGlobal>

#include <optional>
#include <vector>

// Who accepts TCP connections made to 127.0.0.1 at one port: the processes
// that hold a socket listening there (on the loopback address or on every
// address, IPv4 or IPv6).
struct PortListeners {
    // Whether anything listens there at all.
    bool listening = false;
    // The processes holding the listening sockets, as far as the system tells.
    std::vector<qint64> processIds;
    // False where the system lists listening sockets but names no process
    // for them: Wine, which runs Harbrix's Windows tests, gives none.
    bool ownersKnown = true;
};

// Nothing when the system cannot tell.
std::optional<PortListeners> listenersOn(quint16 port);
