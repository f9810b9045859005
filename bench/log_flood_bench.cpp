// A followed server log that grows by 50 MB/s for 5 s, read as the server's
// owner and a Follow Log window read it. Reports the worst stall of the UI
// thread (goal: none over 100 ms), resident memory before and after (goal:
// growth of 64 MB at most, the text itself being 250 MB), how fast the log
// was read and how long the reading took to catch up once the writer stopped.
// Run:
//   cmake --preset release -DHARBRIX_BUILD_BENCH=ON
//   cmake --build --preset release --target log_flood_bench
//   QT_QPA_PLATFORM=offscreen build/release/bench/log_flood_bench
#include "app/server_log_view.h"
#include "server/log_follower.h"
#include "log_writer.h"
#include "process_memory.h"
#include "stall_probe.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

constexpr int kSeconds = 5;
constexpr qint64 kBytesPerSecond = 50 * 1000 * 1000;

}  // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("ShooterGame.log"));
    QFile(log).open(QIODevice::WriteOnly);

    // The owner reads every line (for the lines that say ready or saved); the window shows the newest.
    LogFollower owner(log, FilePosition::of(log));
    qint64 read = 0;
    QObject::connect(&owner, &LogFollower::linesArrived, &owner,
                     [&read](const QByteArray &lines) { read += lines.size(); });
    owner.start();
    // Deletes itself when closed, as the application closes it on quitting.
    auto *view = new ServerLogView(QStringLiteral("ShooterGame.log"), log, FilePosition::of(log), nullptr);
    view->show();
    QCoreApplication::processEvents();

    const double memoryBefore = processStatusKiB("VmRSS") / 1024.0;
    StallProbe probe;
    std::atomic<bool> stop = false;
    std::atomic<qint64> written = 0;
    QElapsedTimer elapsed;
    elapsed.start();
    std::thread writer(writeLog, log, kBytesPerSecond, std::cref(stop), std::ref(written));
    waitUntil([] { return false; }, kSeconds * 1000);
    stop = true;
    writer.join();
    const double writtenSeconds = static_cast<double>(elapsed.elapsed()) / 1000.0;
    const qint64 readWhileWritten = read;
    QElapsedTimer catchUp;
    catchUp.start();
    const bool caughtUp = waitUntil([&] { return read == written; }, 60000);
    const double catchUpSeconds = static_cast<double>(catchUp.elapsed()) / 1000.0;
    const double memoryAfter = processStatusKiB("VmRSS") / 1024.0;
    const double peak = processStatusKiB("VmHWM") / 1024.0;

    std::printf("log flood: %.1f MB written in %.1f s (%.1f MB/s); read %.1f MB while written (%.1f MB/s), "
                "caught up %.2f s after the writer stopped%s\n",
                static_cast<double>(written) / 1e6, writtenSeconds, static_cast<double>(written) / 1e6 / writtenSeconds,
                static_cast<double>(readWhileWritten) / 1e6,
                static_cast<double>(readWhileWritten) / 1e6 / writtenSeconds, catchUpSeconds,
                caughtUp ? "" : " (NOT within 60 s)");
    std::printf("worst UI-thread stall %.1f ms (goal <= 100 ms), %d over 100 ms\n", probe.worstStallMs(),
                probe.stallsOver100Ms());
    std::printf("resident memory %.1f MB before, %.1f MB after (growth %.1f MB; goal <= 64 MB), peak %.1f MB\n",
                memoryBefore, memoryAfter, memoryAfter - memoryBefore, peak);
    const bool ok = caughtUp && probe.worstStallMs() <= 100 && memoryAfter - memoryBefore <= 64;
    return ok ? 0 : 1;
}
