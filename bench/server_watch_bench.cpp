// The status area and a followed server log under load: a log that grows by
// 10 MB/s while short runs start and end every 100 ms. Reports the worst gap
// between two turns of the event loop and how many exceeded 50 ms. Run:
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DHARBRIX_BUILD_BENCH=ON
//   cmake --build build/bench --target server_watch_bench && QT_QPA_PLATFORM=offscreen build/bench/bench/server_watch_bench
#include "app/process_status_view.h"
#include "app/server_log_view.h"
#include "log_writer.h"
#include "server/process_registry.h"
#include "server/process_run.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

constexpr int kSeconds = 10;
constexpr qint64 kBytesPerSecond = 10 * 1000 * 1000;

}  // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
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
    return stalls == 0 ? 0 : 1;
}
