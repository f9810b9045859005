// The activity history of many servers: the time of recording one event with
// 1 and 100 servers of 200 events each (goal at 100: at most 5 ms), and a
// history of 1,000 servers of 200 events read back whole after a restart.
// Each history starts from a single file as an earlier version kept it, so
// that any version of the history reads the same start. Run:
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DHARBRIX_BUILD_BENCH=ON
//   cmake --build build/bench --target history_bench && build/bench/bench/history_bench
#include "server/activity_history.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const QDateTime kStart(QDate(2026, 12, 14), QTime(4, 0));

std::string serverDir(int server)
{
    return QStringLiteral("C:\\ark\\server-%1").arg(server, 4, 10, QLatin1Char('0')).toStdString();
}

// `servers` of `events` each, newest first, compact as a hand-written file
// would be: 1,000 servers of 200 short events still fit what a single file
// was read up to (16 MB).
bool writeSingleFile(const QString &path, int servers, int events, const QString &reason)
{
    QJsonArray all;
    for (int server = 0; server < servers; ++server) {
        QJsonArray kept;
        for (int i = 0; i < events; ++i) {
            kept.append(QJsonObject{{QStringLiteral("time"), kStart.addSecs(-i).toString(Qt::ISODateWithMs)},
                                    {QStringLiteral("what"), QStringLiteral("Started")},
                                    {QStringLiteral("reason"), reason}});
        }
        all.append(QJsonObject{{QStringLiteral("installDir"), QString::fromStdString(serverDir(server))},
                               {QStringLiteral("events"), kept}});
    }
    QFile file(path);
    const QByteArray text = QJsonDocument(QJsonObject{{QStringLiteral("servers"), all}}).toJson(QJsonDocument::Compact);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

double millisecondsSince(const QElapsedTimer &timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e6; }

// Records `events` events round the servers; the median and worst time of one.
void benchRecording(int servers, int events)
{
    const QTemporaryDir folder(QDir::currentPath() + QStringLiteral("/history_bench-XXXXXX"));
    const QString path = folder.filePath(QStringLiteral("activity-history.json"));
    if (!writeSingleFile(path, servers, ActivityHistory::kKeptPerServer,
                         QStringLiteral("exit code 3 after 4 h 12 min"))) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return;
    }
    QElapsedTimer timer;
    timer.start();
    ActivityHistory history(path);
    const double opened = millisecondsSince(timer);
    std::vector<double> times;
    for (int i = 0; i < events; ++i) {
        timer.start();
        history.record(serverDir(i % servers), QStringLiteral("Crashed"), QStringLiteral("exit code %1").arg(i),
                       kStart.addSecs(i + 1));
        times.push_back(millisecondsSince(timer));
    }
    std::sort(times.begin(), times.end());
    std::printf("%4d servers x %d events: one event recorded in %.3f ms (median of %d), worst %.3f ms; "
                "first start %.1f ms%s\n",
                servers, static_cast<int>(ActivityHistory::kKeptPerServer), times[times.size() / 2], events,
                times.back(), opened,
                history.writeFailure().isEmpty() ? ""
                                                 : qPrintable(QStringLiteral("; failed: ") + history.writeFailure()));
}

// 1,000 servers of 200 events, one more event recorded, then read back by a new instance.
void benchReadBack(int servers)
{
    const QTemporaryDir folder(QDir::currentPath() + QStringLiteral("/history_bench-XXXXXX"));
    const QString path = folder.filePath(QStringLiteral("activity-history.json"));
    if (!writeSingleFile(path, servers, ActivityHistory::kKeptPerServer, QStringLiteral("by the host"))) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return;
    }
    QElapsedTimer timer;
    timer.start();
    {
        ActivityHistory history(path);
        const double opened = millisecondsSince(timer);
        timer.start();
        history.record(serverDir(0), QStringLiteral("Crashed"), QStringLiteral("exit code 3"), kStart.addSecs(1));
        std::printf(
            "%4d servers x %d events: first start %.1f ms, one event recorded in %.1f ms%s\n", servers,
            static_cast<int>(ActivityHistory::kKeptPerServer), opened, millisecondsSince(timer),
            history.writeFailure().isEmpty() ? "" : qPrintable(QStringLiteral("; failed: ") + history.writeFailure()));
    }
    timer.start();
    const ActivityHistory reread(path);
    const double read = millisecondsSince(timer);
    qint64 events = 0;
    int whole = 0;
    for (int server = 0; server < servers; ++server) {
        const qsizetype kept = reread.of(serverDir(server)).size();
        events += kept;
        whole += kept == ActivityHistory::kKeptPerServer ? 1 : 0;
    }
    std::printf("%4d servers x %d events: read back after a restart in %.1f ms; %d of %d servers whole, "
                "%lld of %lld events%s\n",
                servers, static_cast<int>(ActivityHistory::kKeptPerServer), read, whole, servers,
                static_cast<long long>(events), static_cast<long long>(servers) * ActivityHistory::kKeptPerServer,
                reread.setAsideFile().isEmpty() ? "" : "; a file was set aside as unreadable");
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    benchRecording(1, 100);
    benchRecording(100, 100);
    benchReadBack(1000);
    return 0;
}
