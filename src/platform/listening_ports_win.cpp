// Listening sockets on Windows: the system's TCP tables name each listening
// socket's owning process.
#include "platform/listening_ports.h"

#include "platform/wine_win.h"

#include <cstring>
#include <vector>

#include <winsock2.h>
#include <ws2tcpip.h>
#include <iphlpapi.h>

namespace {

// The table of listening sockets of one address family, or nothing.
std::optional<std::vector<char>> listenerTable(ULONG family)
{
    std::vector<char> table;
    DWORD size = 0;
    for (int attempt = 0; attempt < 4; ++attempt) {
        const DWORD result = GetExtendedTcpTable(table.empty() ? nullptr : table.data(), &size, FALSE, family,
                                                 TCP_TABLE_OWNER_PID_LISTENER, 0);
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

bool isLoopbackOrAny(const UCHAR (&address)[16])
{
    static const UCHAR any[16] = {};
    static const UCHAR loopback[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    return memcmp(address, any, 16) == 0 || memcmp(address, loopback, 16) == 0;
}

}  // namespace

std::optional<PortListeners> listenersOn(quint16 port)
{
    const std::optional<std::vector<char>> v4 = listenerTable(AF_INET);
    const std::optional<std::vector<char>> v6 = listenerTable(AF_INET6);
    if (!v4 && !v6)
        return std::nullopt;
    PortListeners listeners;
    const auto add = [&listeners](DWORD processId) {
        listeners.listening = true;
        // Windows names a process for every listening socket; process 0 (the
        // idle process) never holds one, and a socket of it counts as nobody's.
        if (processId == 0 && runningUnderWine())
            listeners.ownersKnown = false;
        else
            listeners.processIds.push_back(static_cast<qint64>(processId));
    };
    if (v4 && !v4->empty()) {
        const auto *table = reinterpret_cast<const MIB_TCPTABLE_OWNER_PID *>(v4->data());
        for (DWORD i = 0; i < table->dwNumEntries; ++i) {
            const MIB_TCPROW_OWNER_PID &row = table->table[i];
            const DWORD address = ntohl(row.dwLocalAddr);
            if (portOf(row.dwLocalPort) == port && (address == INADDR_ANY || address == INADDR_LOOPBACK))
                add(row.dwOwningPid);
        }
    }
    if (v6 && !v6->empty()) {
        const auto *table = reinterpret_cast<const MIB_TCP6TABLE_OWNER_PID *>(v6->data());
        for (DWORD i = 0; i < table->dwNumEntries; ++i) {
            const MIB_TCP6ROW_OWNER_PID &row = table->table[i];
            if (portOf(row.dwLocalPort) == port && isLoopbackOrAny(row.ucLocalAddr))
                add(row.dwOwningPid);
        }
    }
    return listeners;
}
