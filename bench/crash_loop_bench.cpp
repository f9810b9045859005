// Ten servers that crash as soon as they start, all at once, with crash
// restarts on: each is started again until its limit (3 within 30 minutes),
// round after round on a clock that lets the window pass between rounds,
// with the status area shown. Reports the worst stall of the UI thread (goal:
// none over 100 ms), resident memory after the first round and at the end
// (goal: growth of 5 MB at most) and how many runs a second were handled. Run:
//   cmake --preset release -DHARBRIX_BUILD_BENCH=ON
//   cmake --build --preset release --target crash_loop_bench
//   QT_QPA_PLATFORM=offscreen build/release/bench/crash_loop_bench
#include "app/process_status_view.h"
#include "server/process_registry.h"
#include "server/process_run.h"
#include "server/server_owner.h"
#include "support/manual_clock.h"
#include "process_memory.h"
#include "stall_probe.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <array>
#include <cstdio>
#include <memory>

namespace {

using namespace std::chrono_literals;

constexpr int kServers = 10;
constexpr int kRounds = 20;
constexpr CrashRestartLimits kLimits{3, 30min, 10ms};

}  // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    qputenv("FAKE_SERVER_RCON_PORT", "0");
    qputenv("FAKE_SERVER_CRASH_AFTER_MS", "0");
    std::array<std::unique_ptr<QTemporaryDir>, kServers> dirs;
    for (auto &dir : dirs)
        dir = std::make_unique<QTemporaryDir>();

    ManualClock clock(Clock::TimePoint() + 1000h);
    ProcessRegistry registry;
    registry.setClock(clock);
    // With BENCH_NO_STATUS_VIEW=1 the status area is not shown, to tell its share.
    std::unique_ptr<ProcessStatusView> status;
    if (qEnvironmentVariableIsEmpty("BENCH_NO_STATUS_VIEW")) {
        status = std::make_unique<ProcessStatusView>(registry);
        status->resize(900, 300);
        status->show();
    }

    int runs = 0;
    const auto launch = [&](int server) {
        const std::string installDir = dirs[static_cast<std::size_t>(server)]->path().toStdString();
        ProcessRegistry::ServerLaunch launch;
        launch.start = [&registry, &runs]() -> ProcessRun * {
            auto *run = new ProcessRun(CommandLine{CRASH_FAKE_SERVER, {}});
            run->setParent(&registry);
            QObject::connect(run, &ProcessRun::ended, run, &QObject::deleteLater, Qt::QueuedConnection);
            run->start();
            ++runs;
            return run;
        };
        launch.restartAfterCrash = true;
        launch.crashRestartLimits = kLimits;
        registry.owner(installDir).setRestartLimits(kLimits);
        registry.addServer(launch.start(), installDir, launch);
    };
    const auto allStayDown = [&] {
        for (const auto &dir : dirs) {
            const ServerOwner *owner = registry.ownerOf(dir->path().toStdString());
            if (!owner || owner->state() != ServerState::Crashed || !owner->reason().contains("stays down"))
                return false;
        }
        return !registry.hasRunning();
    };

    StallProbe probe;
    const double memoryAtStart = processStatusKiB("VmRSS") / 1024.0;
    double memoryAfterFirstRound = 0;
    bool failed = false;
    QElapsedTimer elapsed;
    elapsed.start();
    for (int round = 0; round < kRounds && !failed; ++round) {
        for (int server = 0; server < kServers; ++server)
            launch(server);
        failed = !waitUntil(allStayDown, 60000);
        failed = failed || runs != (round + 1) * kServers * (1 + kLimits.maxRestarts);
        if (round == 0)
            memoryAfterFirstRound = processStatusKiB("VmRSS") / 1024.0;
        clock.advance(kLimits.window + 1min);
    }
    const double seconds = static_cast<double>(elapsed.elapsed()) / 1000.0;
    const double memoryAtEnd = processStatusKiB("VmRSS") / 1024.0;

    std::printf("crash loops: %s; %d servers, %d rounds, %d runs (each server gave up after %d restarts each "
                "round) in %.1f s, %.0f runs/s; %lld status entries\n",
                failed ? "FAILED" : "completed", kServers, kRounds, runs, kLimits.maxRestarts, seconds, runs / seconds,
                static_cast<long long>(registry.entries().size()));
    std::printf("worst UI-thread stall %.1f ms (goal <= 100 ms), %d over 100 ms\n", probe.worstStallMs(),
                probe.stallsOver100Ms());
    std::printf("resident memory %.1f MB at the start, %.1f MB after the first round, %.1f MB at the end "
                "(growth %.1f MB over %d rounds; goal <= 5 MB)\n",
                memoryAtStart, memoryAfterFirstRound, memoryAtEnd, memoryAtEnd - memoryAfterFirstRound, kRounds - 1);
    const bool ok = !failed && probe.worstStallMs() <= 100 && memoryAtEnd - memoryAfterFirstRound <= 5.0;
    return ok ? 0 : 1;
}
