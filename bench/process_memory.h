#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>

// A field of this process's /proc/self/status in KiB ("VmRSS" resident, "VmHWM"
// its peak); -1 when the system does not tell.
inline qint64 processStatusKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}
