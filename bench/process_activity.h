#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

// What a process has done so far, summed over its threads from /proc: the time
// it ran on a core (schedstat, in nanoseconds) and how often it was switched
// off and on a core again (voluntary_ctxt_switches, a sleep that an event or a
// timer ended, plus nonvoluntary_ctxt_switches). Each wake-up of an idle
// process is one voluntary switch. Threads that have ended are not counted.
struct ProcessActivity {
    double cpuSeconds = 0;
    long long switches = 0;
};

inline QByteArray procText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline ProcessActivity activityOf(qint64 processId)
{
    ProcessActivity activity;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(processId);
    for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString folder = tasks + QLatin1Char('/') + task;
        activity.cpuSeconds += procText(folder + QStringLiteral("/schedstat")).split(' ').first().toDouble() / 1e9;
        for (const QByteArray &line : procText(folder + QStringLiteral("/status")).split('\n')) {
            if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
                activity.switches += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
        }
    }
    return activity;
}
