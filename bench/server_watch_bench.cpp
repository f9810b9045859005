// The status area and a followed server log under load: a log that grows by
// 10 MB/s while short runs start and end every 100 ms. Reports the worst gap
// between two turns of the event loop and how many exceeded 50 ms.
//
// Then, each in a process of its own, the status area with 1 and with 40
// servers added in one turn: resident memory once the turn is over (goal: at
// most linear, 1 MB a server at most), how long the turn took, and how long
// one row's change takes to be laid out and painted among 40. Run:
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DHARBRIX_BUILD_BENCH=ON
//   cmake --build build/bench --target server_watch_bench && QT_QPA_PLATFORM=offscreen build/bench/bench/server_watch_bench
// (`server_watch_bench rows N` measures N servers alone.)
#include "app/process_status_view.h"
#include "app/server_log_view.h"
#include "log_writer.h"
#include "process_memory.h"
#include "server/process_registry.h"
#include "server/process_run.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

constexpr int kSeconds = 10;
constexpr qint64 kBytesPerSecond = 10 * 1000 * 1000;
constexpr int kRowChanges = 50;

double residentMiB() { return static_cast<double>(processStatusKiB("VmRSS")) / 1024.0; }

// `servers` servers added to a shown status area in one turn of the event
// loop, then one of their rows changed again and again, each change in a turn
// of its own. Prints one line; false when not every server ran.
bool measureRows(QApplication &application, int servers)
{
    QTemporaryDir dir;
    ProcessRegistry registry;
    ProcessStatusView status(registry);
    status.resize(1200, 900);
    status.show();
    QCoreApplication::processEvents();
    const double before = residentMiB();

    QElapsedTimer turn;
    turn.start();
    QList<int> ids;
    for (int server = 0; server < servers; ++server) {
        auto *run = new ProcessRun({"/bin/sleep", {"600"}});
        run->setParent(&registry);
        run->start();
        ids.append(registry.add(run, ProcessRegistry::Kind::Server,
                                dir.filePath(QStringLiteral("server-%1").arg(server)).toStdString()));
        registry.describe(ids.last(), QStringLiteral("TheIsland_WP, 32 players, BattlEye on"));
    }
    const double turnMs = static_cast<double>(turn.nsecsElapsed()) / 1e6;

    double after = 0;
    std::vector<double> changeMs;
    // Once the turn is over and what it let go has gone, its memory is read.
    QTimer::singleShot(500, &application, [&] {
        after = residentMiB();
        auto *changes = new QTimer(&application);
        QObject::connect(changes, &QTimer::timeout, &application, [&, changes] {
            QElapsedTimer change;
            change.start();
            registry.describe(ids[ids.size() / 2],
                              QStringLiteral("TheIsland_WP, %1 players").arg(changeMs.size() % 2 ? 32 : 70));
            // Its layout and paint, which the next turn would otherwise do.
            QCoreApplication::sendPostedEvents();
            changeMs.push_back(static_cast<double>(change.nsecsElapsed()) / 1e6);
            if (changeMs.size() == kRowChanges) {
                changes->deleteLater();
                QCoreApplication::quit();
            }
        });
        changes->start(10);
    });
    QApplication::exec();

    const bool allRan = registry.runningServers().size() == servers;
    for (const int id : ids) {
        if (const ProcessRegistry::Entry *entry = registry.entry(id); entry && entry->run)
            entry->run->endByForce();
    }
    QTimer ended;
    QObject::connect(&ended, &QTimer::timeout, &application, [&registry] {
        if (!registry.hasRunning())
            QCoreApplication::quit();
    });
    ended.start(10);
    QTimer::singleShot(10000, &application, &QCoreApplication::quit);
    QApplication::exec();
    std::sort(changeMs.begin(), changeMs.end());
    std::printf("%2d servers added in one turn: %.1f ms; resident memory %.1f MB (%+.1f MB), peak %.1f MB; "
                "one row's change: median %.2f ms, worst %.2f ms%s\n",
                servers, turnMs, after, after - before, static_cast<double>(processStatusKiB("VmHWM")) / 1024.0,
                changeMs[changeMs.size() / 2], changeMs.back(), allRan ? "" : " (not every server ran)");
    return allRan;
}

}  // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "rows")
        return measureRows(application, QByteArray(argv[2]).toInt()) ? 0 : 1;

    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("ShooterGame.log"));
    QFile(log).open(QIODevice::WriteOnly);

    ProcessRegistry registry;
    ProcessStatusView status(registry);
    status.resize(900, 200);
    status.show();
    // Deletes itself when closed, as the application closes it on quitting.
    auto *view = new ServerLogView(QStringLiteral("ShooterGame.log"), log, FilePosition::of(log), nullptr);
    view->show();

    // Short runs keep the status area changing.
    QTimer runs;
    QObject::connect(&runs, &QTimer::timeout, &registry, [&registry] {
        auto *run = new ProcessRun({"/bin/true", {}});
        QObject::connect(run, &ProcessRun::ended, run, &QObject::deleteLater);
        run->start();
        registry.add(run, ProcessRegistry::Kind::Server, "C:\\ARK");
    });
    runs.start(100);

    // The gap between two turns of the loop, measured by a timer that wants to fire every 5 ms.
    QElapsedTimer sinceLastTurn;
    qint64 worstGapMs = 0;
    int stalls = 0;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, &probe, [&] {
        const qint64 gap = sinceLastTurn.restart();
        worstGapMs = std::max(worstGapMs, gap);
        if (gap > 50)
            ++stalls;
    });
    sinceLastTurn.start();
    probe.start(5);

    std::atomic<bool> stop = false;
    std::atomic<qint64> written = 0;
    std::thread writer(writeLog, log, kBytesPerSecond, std::cref(stop), std::ref(written));
    QTimer::singleShot(kSeconds * 1000, &application, &QCoreApplication::quit);
    QApplication::exec();
    stop = true;
    writer.join();

    std::printf("log written: %.1f MB in %d s; status entries: %lld\n", static_cast<double>(written) / 1e6, kSeconds,
                static_cast<long long>(registry.entries().size()));
    std::printf("worst event-loop gap: %lld ms; gaps over 50 ms: %d\n", static_cast<long long>(worstGapMs), stalls);
    std::fflush(stdout);

    bool rowsMeasured = true;
    for (const char *servers : {"1", "40"})
        rowsMeasured =
            QProcess::execute(QCoreApplication::applicationFilePath(), {"rows", servers}) == 0 && rowsMeasured;
    return stalls == 0 && rowsMeasured ? 0 : 1;
}
