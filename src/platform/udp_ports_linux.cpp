// UDP sockets on Linux: /proc/net/udp and udp6 give each socket's local
// address and inode, as /proc/net/tcp does for the listening ones; the
// process that holds a socket has a link to it among its file descriptors.
#include "platform/udp_ports.h"

#include "platform/proc_listing_linux.h"

#include <QFile>
#include <QSet>

#include <string>

namespace {

// The inodes of the sockets bound to `port` in one /proc/net table; false
// when the table cannot be read.
bool collectBoundInodes(const QString &table, quint16 port, QSet<QByteArray> &inodes)
{
    QFile file(table);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    file.readLine();  // The header.
    while (!file.atEnd()) {
        const QList<QByteArray> fields = file.readLine().simplified().split(' ');
        // sl local_address rem_address st tx:rx tr:when retrnsmt uid timeout inode ...
        if (fields.size() < 10)
            continue;
        const QList<QByteArray> local = fields[1].split(':');
        bool parsed = false;
        if (local.size() == 2 && local[1].toUInt(&parsed, 16) == port && parsed)
            inodes.insert(fields[9]);
    }
    return true;
}

}  // namespace

std::optional<std::vector<qint64>> udpPortHolders(quint16 port)
{
    QSet<QByteArray> inodes;
    const bool readV4 = collectBoundInodes(QStringLiteral("/proc/net/udp"), port, inodes);
    const bool readV6 = collectBoundInodes(QStringLiteral("/proc/net/udp6"), port, inodes);
    if (!readV4 && !readV6)
        return std::nullopt;
    std::vector<qint64> holders;
    if (inodes.isEmpty())
        return holders;
    for (const std::string &process : listedProcesses()) {
        if (holdsSocket(process, inodes))
            holders.push_back(std::stoll(process));
    }
    return holders;
}
