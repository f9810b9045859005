// Floods the home screen's console with child output and reports throughput,
// the worst event-loop stall and the peak memory. Run:
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DHARBRIX_BUILD_BENCH=ON
//   cmake --build build/bench --target console_bench && QT_QPA_PLATFORM=offscreen build/bench/bench/console_bench
// With BENCH_CONSOLE_CLOSED=1 the console panel stays closed, to tell the view's share.
// The `steamcmd` flood is 100 MB of SteamCMD's progress lines through a terminal, as an install runs it.
#include "hosting/command_runner.h"
#include "console/console_channel.h"
#include "console/console_lines.h"
#include "app/home_page.h"
#include "process_memory.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTimer>

#include <cstdio>

#include <sys/resource.h>

namespace {

// CPU seconds this process has used, so that a busy machine does not count against it.
double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void flood(const char *mode)
{
    MyHomePage home;
    home.resize(900, 640);
    home.show();
    for (QAbstractButton *button : home.findChildren<QAbstractButton *>()) {
        if (qEnvironmentVariableIsEmpty("BENCH_CONSOLE_CLOSED") && button->text() == QStringLiteral("Open Console"))
            button->click();
    }
    QCoreApplication::processEvents();

    qint64 bytes = 0;
    QObject::connect(&home.consoleChannel(), &ConsoleChannel::chunkArrived, &home,
                     [&bytes](const QByteArray &chunk) { bytes += chunk.size(); });
    // Rows that left the bounded history still count as having reached the console.
    qint64 rowsDropped = 0;
    QObject::connect(&home.consoleLines(), &ConsoleLines::rowsRemoved, &home,
                     [&rowsDropped](int count) { rowsDropped += count; });

    QElapsedTimer clock;
    qint64 lastBeat = 0;
    qint64 worstStall = 0;
    QTimer heartbeat;
    heartbeat.setInterval(10);
    heartbeat.setTimerType(Qt::PreciseTimer);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        worstStall = std::max(worstStall, now - lastBeat - 10'000'000);
        lastBeat = now;
    });

    const long baseKiB = processStatusKiB("VmHWM");
    const double cpuAtStart = cpuSeconds();
    bool finished = false;
    clock.start();
    heartbeat.start();
    // SteamCMD runs in a terminal of its own, whose line ends arrive as the terminal writes them.
    const bool steamCmd = std::string_view(mode) == "steamcmd";
    runToConsole(
        {BENCH_FLOOD_CHILD, {mode}}, &home.consoleChannel(), &home,
        [&finished](const Result<Done> &) { finished = true; },
        steamCmd ? ProcessOutput::Terminal : ProcessOutput::Pipe);
    const qint64 expected = steamCmd ? 0 : std::string_view(mode) == "lines" ? 1'000'000LL * 67 : 64LL * 1024 * 1024;
    while (!finished || bytes < expected)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    const double cpu = cpuSeconds() - cpuAtStart;
    heartbeat.stop();
    QCoreApplication::processEvents();

    const double mib = static_cast<double>(bytes) / (1024.0 * 1024.0);
    const long peakKiB = processStatusKiB("VmHWM") - baseKiB;
    const ConsoleLines &lines = home.consoleLines();
    const auto entries = static_cast<double>(lines.entriesAppended());
    const auto rows = static_cast<double>(lines.rowCount() + rowsDropped);
    std::printf(
        "%-6s %5.1f MiB in %5.2f s (%5.2f CPU s): %6.1f MiB/s (%6.1f per CPU s), %6.0f entries/s (%.0f entries), "
        "%7.0f lines/s (%7.0f per CPU s), worst stall %5.1f ms, peak memory +%.1f MiB = %.2fx the text, "
        "%d rows kept\n",
        mode, mib, seconds, cpu, mib / seconds, mib / cpu, entries / seconds, entries, rows / seconds, rows / cpu,
        static_cast<double>(worstStall) / 1e6, peakKiB / 1024.0, (peakKiB / 1024.0) / mib, lines.rowCount());
}

}  // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (argc > 1) {
        flood(argv[1]);
        return 0;
    }
    // One process per flood, so that each peak memory figure is its own.
    for (const char *mode : {"large", "lines", "steamcmd"}) {
        QProcess run;
        run.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        run.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(mode)});
        run.waitForFinished(-1);
    }
    return 0;
}
