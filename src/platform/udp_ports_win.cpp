// UDP sockets on Windows: the system's UDP tables name each bound socket's
// owning process, as its TCP tables do for listening ones.
#include "platform/udp_ports.h"

#include <vector>

#include <winsock2.h>
#include <ws2tcpip.h>
#include <iphlpapi.h>

namespace {

// The table of bound UDP sockets of one address family, or nothing.
std::optional<std::vector<char>> udpTable(ULONG family)
{
    std::vector<char> table;
    DWORD size = 0;
    for (int attempt = 0; attempt < 4; ++attempt) {
        const DWORD result =
            GetExtendedUdpTable(table.empty() ? nullptr : table.data(), &size, FALSE, family, UDP_TABLE_OWNER_PID, 0);
        if (result == NO_ERROR)
            return table;
        if (result != ERROR_INSUFFICIENT_BUFFER)
            return std::nullopt;
        // The table may grow between the two calls.
        table.resize(size + 1024);
        size = static_cast<DWORD>(table.size());
    }
    return std::nullopt;
}

quint16 portOf(DWORD networkOrderPort) { return ntohs(static_cast<u_short>(networkOrderPort)); }

}  // namespace

std::optional<std::vector<qint64>> udpPortHolders(quint16 port)
{
    const std::optional<std::vector<char>> v4 = udpTable(AF_INET);
    const std::optional<std::vector<char>> v6 = udpTable(AF_INET6);
    if (!v4 && !v6)
        return std::nullopt;
    std::vector<qint64> holders;
    if (v4 && !v4->empty()) {
        const auto *table = reinterpret_cast<const MIB_UDPTABLE_OWNER_PID *>(v4->data());
        for (DWORD i = 0; i < table->dwNumEntries; ++i) {
            if (portOf(table->table[i].dwLocalPort) == port)
                holders.push_back(static_cast<qint64>(table->table[i].dwOwningPid));
        }
    }
    if (v6 && !v6->empty()) {
        const auto *table = reinterpret_cast<const MIB_UDP6TABLE_OWNER_PID *>(v6->data());
        for (DWORD i = 0; i < table->dwNumEntries; ++i) {
            if (portOf(table->table[i].dwLocalPort) == port)
                holders.push_back(static_cast<qint64>(table->table[i].dwOwningPid));
        }
    }
    return holders;
}
