// Listening sockets on Linux: /proc/net/tcp and tcp6 give each socket's
// address, state and inode; the process that holds a socket has a link to
// "socket:[inode]" among its file descriptors.
#include "platform/listening_ports.h"

#include "platform/proc_listing_linux.h"

#include <QFile>
#include <QSet>

#include <string>

namespace {

constexpr const char *kListenState = "0A";

// Whether a connection to 127.0.0.1 reaches an address of /proc/net/tcp*,
// written as hex digits of the address's bytes in the kernel's order.
bool reachableFromLoopback(const QByteArray &address)
{
    return address == "0100007F"  // 127.0.0.1
           || address == "00000000"  // 0.0.0.0
           || address == "00000000000000000000000000000000"  // ::
           || address == "0000000000000000FFFF00000100007F";  // ::ffff:127.0.0.1
}

// The inodes of the sockets listening at `port` in one /proc/net table; false
// when the table cannot be read.
bool collectListeningInodes(const QString &table, quint16 port, QSet<QByteArray> &inodes)
{
    QFile file(table);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    file.readLine();  // The header.
    while (!file.atEnd()) {
        const QList<QByteArray> fields = file.readLine().simplified().split(' ');
        // sl local_address rem_address st tx:rx tr:when retrnsmt uid timeout inode ...
        if (fields.size() < 10 || fields[3] != kListenState)
            continue;
        const QList<QByteArray> local = fields[1].split(':');
        bool parsed = false;
        if (local.size() != 2 || local[1].toUInt(&parsed, 16) != port || !parsed)
            continue;
        if (reachableFromLoopback(local[0]))
            inodes.insert(fields[9]);
    }
    return true;
}

}  // namespace

std::optional<PortListeners> listenersOn(quint16 port)
{
    QSet<QByteArray> inodes;
    const bool readV4 = collectListeningInodes(QStringLiteral("/proc/net/tcp"), port, inodes);
    const bool readV6 = collectListeningInodes(QStringLiteral("/proc/net/tcp6"), port, inodes);
    if (!readV4 && !readV6)
        return std::nullopt;
    PortListeners listeners;
    listeners.listening = !inodes.isEmpty();
    if (!listeners.listening)
        return listeners;
    for (const std::string &process : listedProcesses()) {
        if (holdsSocket(process, inodes))
            listeners.processIds.push_back(std::stoll(process));
    }
    return listeners;
}
