// What Harbrix itself costs while its servers run and each server's log grows
// by a line a second: the servers' registry, their owners following the logs,
// the status area and the looks at each server's process tree (every 5 s, as
// while the window is shown). Measured from /proc (see process_activity.h): the
// share of one core, the wake-ups (context switches of all threads), the
// system calls (strace -c -f, in a window of its own, since being traced
// wakes a process more) and the resident memory.
//
// With one server, `tail -F` follows the same log in the same run as the
// anchor. Then 1, 4, 10 and 20 servers, each count in a process of its own,
// show how CPU and memory grow with the number of servers. Run:
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DHARBRIX_BUILD_BENCH=ON
//   cmake --build build/bench --target idle_cost_bench
//   QT_QPA_PLATFORM=offscreen build/bench/bench/idle_cost_bench [SECONDS, 300 by default]
// `--servers N --seconds S` runs one count alone and prints one line of the table
// (`--without-status-area` leaves the status area hidden and looks at the trees
// once a minute, as with the window in the tray).
#include "app/process_status_view.h"
#include "server/activity_history.h"
#include "server/process_registry.h"
#include "server/process_run.h"
#include "server/server_owner.h"
#include "server/usage_sampler.h"
#include "process_activity.h"
#include "process_memory.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The first seconds load Qt's plugins and fonts and start the servers.
constexpr auto kWarmUp = 5s;
// Before the servers come: what the application holds without them.
constexpr auto kSettle = 2s;
// Being traced costs a process more than it costs untraced; a minute of calls is enough to count.
constexpr int kMostTracedSeconds = 60;
constexpr int kServerCounts[] = {1, 4, 10, 20};

struct Window {
    ProcessActivity start;
    ProcessActivity end;
    int seconds = 0;

    double cpuPercent() const { return 100.0 * (end.cpuSeconds - start.cpuSeconds) / seconds; }
    double wakeUpsPerSecond() const { return static_cast<double>(end.switches - start.switches) / seconds; }
};

// A server: a process tree that writes its log a line a second, as the game's does.
ProcessRun *startServer(ProcessRegistry &registry, const QString &installDir)
{
    const QString logFolder = installDir + QStringLiteral("/ShooterGame/Saved/Logs");
    QDir().mkpath(logFolder);
    const std::string log = (logFolder + QStringLiteral("/ShooterGame.log")).toStdString();
    // It waits a moment first, so that its owner follows the log from before its first line.
    const std::string script = "sleep 1; echo 'Server has completed startup and is now advertising for join.' >> '" +
                               log + "'; while :; do echo \"[2026.12.15-04.00.00:000][  0]LogNet: a line\" >> '" + log +
                               "'; sleep 1; done";
    auto *run = new ProcessRun({"/bin/sh", {"-c", script}});
    run->setParent(&registry);
    run->start();
    registry.addServer(run, installDir.toStdString(), {});
    return run;
}

// The system calls `strace -c -f` counted for a process until it is told to stop.
class CallCount final : public QObject {
public:
    CallCount(qint64 processId, const QString &report, QObject *parent)
        : QObject(parent), m_report(report), m_strace(new QProcess(this))
    {
        m_strace->setStandardOutputFile(QProcess::nullDevice());
        m_strace->setStandardErrorFile(QProcess::nullDevice());
        m_strace->start(QStringLiteral("strace"),
                        {QStringLiteral("-c"), QStringLiteral("-f"), QStringLiteral("-q"), QStringLiteral("-o"),
                         m_report, QStringLiteral("-p"), QString::number(processId)});
    }

    void stop(std::function<void(long long)> counted)
    {
        if (m_strace->state() == QProcess::NotRunning)
            return counted(-1);
        connect(m_strace, &QProcess::finished, this, [this, counted] { counted(total()); });
        ::kill(static_cast<pid_t>(m_strace->processId()), SIGINT);
    }

private:
    // The calls column of the "total" line: "100.00 0.011434 18 620 [errors] total".
    long long total() const
    {
        for (const QByteArray &line : procText(m_report).split('\n')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() >= 5 && fields.last() == "total")
                return fields.at(3).toLongLong();
        }
        return -1;
    }

    QString m_report;
    QProcess *m_strace;
};

// Runs `servers` servers for `seconds` after the warm-up, then `report(window,
// residentKiBWithout, residentKiBWith)`; with `anchorLog`, tail -F follows the
// first server's log meanwhile and is measured over the same window.
class IdleRun final : public QObject {
public:
    IdleRun(int servers, int seconds, bool statusArea = true)
        : m_servers(servers), m_seconds(seconds), m_status(m_registry)
    {
        m_status.resize(900, 200);
        if (statusArea)
            m_status.show();
        else
            m_sampler.setWindowShown(false);  // as with the window in the tray: a look a minute
    }

    QString firstLog() const
    {
        return m_dir.filePath(QStringLiteral("server-0/ShooterGame/Saved/Logs/ShooterGame.log"));
    }

    void start(std::function<void()> measured)
    {
        m_measured = std::move(measured);
        QTimer::singleShot(kSettle, this, [this] {
            m_residentWithout = processStatusKiB("VmRSS");
            for (int i = 0; i < m_servers; ++i)
                m_runs.push_back(startServer(m_registry, m_dir.filePath(QStringLiteral("server-%1").arg(i))));
            if (m_withAnchor)
                startAnchor();
            QTimer::singleShot(kWarmUp, this, [this] {
                m_self.start = activityOf(QCoreApplication::applicationPid());
                if (m_anchor)
                    m_anchorWindow.start = activityOf(m_anchor->processId());
                QTimer::singleShot(std::chrono::seconds(m_seconds), this, [this] {
                    m_self.end = activityOf(QCoreApplication::applicationPid());
                    if (m_anchor)
                        m_anchorWindow.end = activityOf(m_anchor->processId());
                    m_self.seconds = m_anchorWindow.seconds = m_seconds;
                    m_residentWith = processStatusKiB("VmRSS");
                    m_measured();
                });
            });
        });
    }

    void withAnchor() { m_withAnchor = true; }

    // Counts the system calls of the application and of the anchor over `seconds`.
    void countCalls(int seconds, std::function<void(long long self, long long anchor)> counted)
    {
        auto *self =
            new CallCount(QCoreApplication::applicationPid(), m_dir.filePath(QStringLiteral("self.strace")), this);
        auto *anchor = m_anchor
                           ? new CallCount(m_anchor->processId(), m_dir.filePath(QStringLiteral("tail.strace")), this)
                           : nullptr;
        QTimer::singleShot(std::chrono::seconds(seconds), this, [self, anchor, counted] {
            self->stop([anchor, counted](long long selfCalls) {
                if (!anchor)
                    return counted(selfCalls, -1);
                anchor->stop([selfCalls, counted](long long anchorCalls) { counted(selfCalls, anchorCalls); });
            });
        });
    }

    // Ends the servers and the anchor, then `then`.
    void end(std::function<void()> then)
    {
        auto left = std::make_shared<int>(static_cast<int>(m_runs.size()) + (m_anchor ? 1 : 0));
        if (*left == 0)
            return then();
        const auto oneEnded = [left, then] {
            if (--*left == 0)
                then();
        };
        if (m_anchor) {
            connect(m_anchor, &QProcess::finished, this, oneEnded);
            m_anchor->kill();
        }
        for (ProcessRun *run : m_runs) {
            connect(run, &ProcessRun::ended, this, oneEnded);
            run->endByForce();
        }
    }

    const Window &self() const { return m_self; }
    const Window &anchor() const { return m_anchorWindow; }
    double residentMBWithout() const { return static_cast<double>(m_residentWithout) / 1024.0; }
    double residentMBWith() const { return static_cast<double>(m_residentWith) / 1024.0; }
    int readyServers() const
    {
        int ready = 0;
        for (int i = 0; i < m_servers; ++i) {
            const ServerOwner *owner =
                m_registry.ownerOf(m_dir.filePath(QStringLiteral("server-%1").arg(i)).toStdString());
            ready += owner && owner->state() == ServerState::Ready ? 1 : 0;
        }
        return ready;
    }

private:
    void startAnchor()
    {
        m_anchor = new QProcess(this);
        m_anchor->setStandardOutputFile(QProcess::nullDevice());
        m_anchor->setStandardErrorFile(QProcess::nullDevice());
        m_anchor->start(QStringLiteral("tail"),
                        {QStringLiteral("-F"), QStringLiteral("-n"), QStringLiteral("0"), firstLog()});
    }

    int m_servers;
    int m_seconds;
    QTemporaryDir m_dir;
    ActivityHistory m_history;
    ProcessRegistry m_registry{nullptr, &m_history};
    UsageSampler m_sampler{m_registry, nullptr};
    ProcessStatusView m_status;
    std::vector<ProcessRun *> m_runs;
    QProcess *m_anchor = nullptr;
    bool m_withAnchor = false;
    std::function<void()> m_measured;
    Window m_self;
    Window m_anchorWindow;
    qint64 m_residentWithout = 0;
    qint64 m_residentWith = 0;
};

// One line of the table, as the process that ran that count alone printed it.
struct ScaleRow {
    int servers = 0;
    double cpuPercent = 0;
    double wakeUpsPerSecond = 0;
    double residentMBWithout = 0;
    double residentMBWith = 0;
    int ready = 0;
};

ScaleRow runCountAlone(const char *self, int servers, int seconds)
{
    const std::string command =
        std::string("'") + self + "' --servers " + std::to_string(servers) + " --seconds " + std::to_string(seconds);
    ScaleRow row;
    if (FILE *child = ::popen(command.c_str(), "r")) {
        char line[512];
        while (std::fgets(line, sizeof line, child)) {
            std::sscanf(line, "scale %d %lf %lf %lf %lf %d", &row.servers, &row.cpuPercent, &row.wakeUpsPerSecond,
                        &row.residentMBWithout, &row.residentMBWith, &row.ready);
        }
        ::pclose(child);
    }
    return row;
}

void printScaleTable(const char *self, int seconds)
{
    std::printf("\nservers  CPU %% of a core  wake-ups/s  resident MB (without servers)  MB per server  ready\n");
    std::vector<ScaleRow> rows;
    for (const int servers : kServerCounts) {
        const ScaleRow row = runCountAlone(self, servers, seconds);
        rows.push_back(row);
        std::printf("%7d  %15.4f  %10.2f  %11.1f (%5.1f)  %20.2f  %5d\n", servers, row.cpuPercent, row.wakeUpsPerSecond,
                    row.residentMBWith, row.residentMBWithout,
                    (row.residentMBWith - row.residentMBWithout) / std::max(1, servers), row.ready);
        std::fflush(stdout);
    }
    const ScaleRow &one = rows.front();
    const ScaleRow &most = rows.back();
    std::printf("from %d to %d servers: CPU %.4f -> %.4f %% (%.2fx for %dx the servers), memory %.2f MB per added "
                "server\n",
                one.servers, most.servers, one.cpuPercent, most.cpuPercent,
                one.cpuPercent > 0 ? most.cpuPercent / one.cpuPercent : 0.0, most.servers / one.servers,
                ((most.residentMBWith - most.residentMBWithout) - (one.residentMBWith - one.residentMBWithout)) /
                    (most.servers - one.servers));
}

int intArgument(int argc, char *argv[], const char *name, int fallback)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], name) == 0)
            return std::atoi(argv[i + 1]);
    }
    return fallback;
}

}  // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const int servers = intArgument(argc, argv, "--servers", 0);
    if (servers > 0) {
        const int seconds = intArgument(argc, argv, "--seconds", 60);
        // Without the status area shown: what the servers' owners cost alone.
        const bool statusArea = !std::any_of(argv, argv + argc, [](const char *argument) {
            return std::strcmp(argument, "--without-status-area") == 0;
        });
        auto *run = new IdleRun(servers, seconds, statusArea);
        run->start([run, servers] {
            std::printf("scale %d %.5f %.3f %.2f %.2f %d\n", servers, run->self().cpuPercent(),
                        run->self().wakeUpsPerSecond(), run->residentMBWithout(), run->residentMBWith(),
                        run->readyServers());
            std::fflush(stdout);
            run->end([run] {
                delete run;
                QCoreApplication::quit();
            });
        });
        return QApplication::exec();
    }

    const int seconds = argc > 1 && argv[1][0] != '-' ? std::max(1, std::atoi(argv[1])) : 300;
    const int tracedSeconds = std::min(seconds, kMostTracedSeconds);
    auto *run = new IdleRun(1, seconds);
    run->withAnchor();
    run->start([&, run] {
        const Window &self = run->self();
        const Window &anchor = run->anchor();
        std::printf("one server, its log a line a second, over %d s:\n"
                    "  Harbrix: CPU %.4f %% of one core, %.2f wake-ups/s; resident memory %.1f MB; server %s\n"
                    "  tail -F: CPU %.4f %% of one core, %.2f wake-ups/s\n",
                    seconds, self.cpuPercent(), self.wakeUpsPerSecond(), run->residentMBWith(),
                    run->readyServers() == 1 ? "ready" : "not ready", anchor.cpuPercent(), anchor.wakeUpsPerSecond());
        std::fflush(stdout);
        run->countCalls(tracedSeconds, [&, run](long long selfCalls, long long anchorCalls) {
            std::printf("  system calls over %d s (strace -c -f): Harbrix %.2f/s, tail -F %.2f/s\n", tracedSeconds,
                        static_cast<double>(selfCalls) / tracedSeconds,
                        static_cast<double>(anchorCalls) / tracedSeconds);
            std::fflush(stdout);
            run->end([&, run] {
                delete run;
                printScaleTable(argv[0], std::min(seconds, kMostTracedSeconds));
                QCoreApplication::quit();
            });
        });
    });
    return QApplication::exec();
}
