#pragma once

#include <QtGlobal>

#include <optional>
#include <vector>

// The processes that hold a UDP socket bound to `port`, on any address, IPv4
// or IPv6: where the game's players send their packets. Nothing when the
// system cannot tell. A socket whose owner the system does not name (Wine
// names none) counts as held by process 0.
std::optional<std::vector<qint64>> udpPortHolders(quint16 port);
