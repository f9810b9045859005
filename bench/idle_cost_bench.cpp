// What Harbrix itself costs while one server runs and its log grows by a line
// a second: the server's registry, its owner following the log and the status
// area, for 10 minutes (or the seconds given). Reports the share of one core
// the process used and its resident memory. Run:
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DHARBRIX_BUILD_BENCH=ON
//   cmake --build build/bench --target idle_cost_bench && QT_QPA_PLATFORM=offscreen build/bench/bench/idle_cost_bench
#include "app/process_status_view.h"
#include "server/activity_history.h"
#include "server/process_registry.h"
#include "server/process_run.h"
#include "server/server_owner.h"
#include "process_memory.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 600;
    QTemporaryDir dir;
    const QString logFolder = dir.filePath(QStringLiteral("ShooterGame/Saved/Logs"));
    QDir().mkpath(logFolder);
    const QString log = logFolder + QStringLiteral("/ShooterGame.log");

    ActivityHistory history;
    ProcessRegistry registry(nullptr, &history);
    ProcessStatusView status(registry);
    status.resize(900, 200);
    status.show();

    // The server: a process tree that writes its log a line a second, as the game's does.
    const std::string script = "echo 'Server has completed startup and is now advertising for join.' >> '" +
                               log.toStdString() +
                               "'; while :; do echo \"[2026.12.15-04.00.00:000][  0]LogNet: a line\" >> '" +
                               log.toStdString() + "'; sleep 1; done";
    auto *run = new ProcessRun({"/bin/sh", {"-c", script}});
    run->setParent(&registry);
    run->start();
    registry.addServer(run, dir.path().toStdString(), {});

    // Warm-up: the first seconds load Qt's plugins and fonts.
    double cpuAtStart = 0;
    QTimer::singleShot(std::chrono::seconds(5), [&] { cpuAtStart = cpuSeconds(); });
    QTimer::singleShot(std::chrono::seconds(5 + seconds), [&] {
        const double cpu = cpuSeconds() - cpuAtStart;
        const ServerOwner *owner = registry.ownerOf(dir.path().toStdString());
        std::printf("idle cost over %d s: CPU %.3f s = %.3f %% of one core; resident memory %.1f MB (peak %.1f MB); "
                    "server %s, %lld log lines kept\n",
                    seconds, cpu, 100.0 * cpu / seconds, processStatusKiB("VmRSS") / 1024.0,
                    processStatusKiB("VmHWM") / 1024.0,
                    owner && owner->state() == ServerState::Ready ? "ready" : "not ready",
                    static_cast<long long>(owner ? owner->lastLogLines().size() : 0));
        run->endByForce();
        QObject::connect(run, &ProcessRun::ended, &application, &QApplication::quit);
    });
    return QApplication::exec();
}
