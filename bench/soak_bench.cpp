// A week of a server looking after itself, on a clock that runs as fast as
// the fake server allows: 100 crashes (each started again), a restart at 04:00
// every day, 3 updates and 40 backups, against the fake server, its remote
// console and a fake SteamCMD. Checks that every stop saved first, that no
// process is left behind, and that memory stays flat. Run:
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DHARBRIX_BUILD_BENCH=ON
//   cmake --build build/bench --target soak_bench && QT_QPA_PLATFORM=offscreen build/bench/bench/soak_bench
#include "platform/running_images.h"
#include "server/activity_history.h"
#include "server/periodic_backup.h"
#include "server/process_registry.h"
#include "server/process_run.h"
#include "server/server_owner.h"
#include "server/world_backup_list.h"
#include "support/manual_clock.h"
#include "process_memory.h"

#include <QCoreApplication>
#include <QDir>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QTcpServer>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <functional>

namespace {

using namespace std::chrono_literals;

bool waitFor(const std::function<bool()> &done, int limitMs = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

void write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

QByteArray manifest(int build)
{
    return "\"AppState\"\n{\n\t\"appid\"\t\t\"2430930\"\n\t\"buildid\"\t\t\"" + QByteArray::number(build) + "\"\n}\n";
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QTemporaryDir dir;
    const std::string installDir = dir.path().toStdString();
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const QByteArray port = QByteArray::number(probe.serverPort());
    probe.close();
    qputenv("FAKE_SERVER_RCON_PORT", port);
    qputenv("FAKE_SERVER_PASSWORD", "admin-pass");
    qputenv("FAKE_SERVER_LOG_FILE", (dir.path() + "/ShooterGame/Saved/Logs/ShooterGame.log").toUtf8());
    qputenv("FAKE_SERVER_READY_AFTER_MS", "20");
    qputenv("FAKE_SERVER_COMMANDS_FILE", (dir.path() + "/commands").toUtf8());
    write(dir.path() + "/ShooterGame/Saved/Config/WindowsServer/GameUserSettings.ini",
          "[ServerSettings]\nRCONEnabled=True\nRCONPort=" + port + "\nServerAdminPassword=admin-pass\n");
    write(dir.path() + "/ShooterGame/Saved/SavedArks/TheIsland_WP/TheIsland_WP.ark", QByteArray(256 * 1024, 'w'));
    int installedBuild = 100;
    int offeredBuild = 100;
    write(dir.path() + "/steamapps/appmanifest_2430930.acf", manifest(installedBuild));
    // SteamCMD's answer to app_info_print names the build on offer.
    const QString steamCmd = dir.path() + "/steamcmd";
    const auto offer = [&](int build) {
        offeredBuild = build;
        write(steamCmd + "/offered", "AppID : 2430930, change number : "
                                     "27140000/"
                                     "0\n\"2430930\"\n{\n\t\"depots\"\n\t{\n\t\t\"branches\"\n\t\t{"
                                     "\n\t\t\t\"public\"\n\t\t\t{\n\t\t\t\t\"buildid\"\t\t\"" +
                                         QByteArray::number(build) + "\"\n\t\t\t}\n\t\t}\n\t}\n}\n");
    };
    offer(100);
    write(steamCmd + "/steamcmd.exe", "#!/bin/sh\ncat \"$(dirname \"$0\")/offered\"\n");
    QFile::setPermissions(steamCmd + "/steamcmd.exe", QFile::ExeOwner | QFile::ReadOwner | QFile::WriteOwner);

    ManualClock clock(
        Clock::TimePoint(std::chrono::milliseconds(QDateTime(QDate(2026, 12, 14), QTime(4, 30)).toMSecsSinceEpoch())));
    ActivityHistory history;
    ProcessRegistry registry(nullptr, &history);
    registry.setClock(clock);
    ServerOwner &owner = registry.owner(installDir);
    owner.setRestartLimits({3, 30min, 10ms});

    int serversStarted = 0;
    ProcessRegistry::ServerLaunch launch;
    launch.start = [&]() -> ProcessRun * {
        auto *run = new ProcessRun(CommandLine{SOAK_FAKE_SERVER, {}});
        run->setParent(&registry);
        QObject::connect(run, &ProcessRun::ended, run, &QObject::deleteLater, Qt::QueuedConnection);
        run->start();
        ++serversStarted;
        return run;
    };
    launch.update = [&]() -> ProcessRun * {
        installedBuild = offeredBuild;
        write(dir.path() + "/steamapps/appmanifest_2430930.acf", manifest(installedBuild));
        auto *run = new ProcessRun(CommandLine{"/bin/true", {}});
        run->setParent(&registry);
        run->start();
        return run;
    };
    launch.restartAfterCrash = true;
    launch.steamCmdDirectory = (steamCmd + "/").toStdString();
    launch.restartTimes = {4 * 60};
    launch.automaticUpdates = true;
    launch.worldBackups = true;
    launch.backups.interval = 24h;
    registry.addServer(launch.start(), installDir, launch);

    // Counted as they happen: the history keeps only the newest events.
    int unverified = 0, restarts = 0, backups = 0;
    QObject::connect(&history, &ActivityHistory::recorded, &history, [&] {
        const ActivityHistory::Event event = history.of(installDir).front();
        unverified += event.reason.contains(QLatin1String("given up")) ? 1 : 0;
        if (event.reason.contains(QLatin1String("given up")))
            std::printf("given up: %s\n", qPrintable(event.reason));
        restarts +=
            event.what == QLatin1String("Starting") && event.reason.contains(QLatin1String("restart at")) ? 1 : 0;
        backups +=
            event.what == QLatin1String("Backup") && event.reason.contains(QLatin1String("up the world to")) ? 1 : 0;
    });
    const auto ready = [&] { return waitFor([&] { return owner.state() == ServerState::Ready; }); };
    const Clock::TimePoint start = clock.now();
    int crashes = 0, updates = 0, periodicBackups = 0;
    double memoryAfterFirstDay = 0;
    bool failed = !ready();
    for (int day = 0; day < 7 && !failed; ++day) {
        // Each day runs from 04:30 to the next day's restart at 04:00.
        const Clock::TimePoint dayStart = start + day * 24h;
        // Crashes through the day, far enough apart to be started again each time.
        for (int crash = 0; crash < (day < 2 ? 15 : 14) && !failed; ++crash) {
            clock.advanceTo(dayStart + 1h + crash * 40min);
            ::kill(static_cast<pid_t>(registry.serverRunningIn(installDir)->processIds().front()), SIGKILL);
            failed = !waitFor([&] { return owner.state() != ServerState::Ready; }) || !ready();
            ++crashes;
            // A backup every few hours, after a verified save, while the server runs on.
            if (crash % 3 == 1 && periodicBackups < 30 && !failed) {
                auto *backup = registry.serverRunningIn(installDir)->findChild<PeriodicBackup *>();
                failed = !backup;
                if (backup) {
                    backup->backUpNow();
                    failed = !waitFor([&] { return !backup->isBusy(); });
                    ++periodicBackups;
                }
            }
        }
        // An update on days 1, 3 and 5, installed with a restart.
        if (day % 2 == 1 && updates < 3 && !failed) {
            clock.advanceTo(dayStart + 12h);
            offer(offeredBuild + 1);
            owner.checkForUpdate();
            failed = !waitFor([&] { return installedBuild == offeredBuild; }) || !ready();
            ++updates;
        }
        // The restart at 04:00 the next day, warned from 03:45.
        if (!failed) {
            clock.advanceTo(dayStart + 23h + 15min);
            failed = !waitFor([&] { return owner.state() != ServerState::Ready; }) || !ready();
        }
        if (day == 0)
            memoryAfterFirstDay = processStatusKiB("VmRSS") / 1024.0;
    }

    const double memoryAtEnd = processStatusKiB("VmRSS") / 1024.0;
    registry.serverRunningIn(installDir)->endByForce();
    waitFor([&] { return !registry.hasRunning(); });
    QFile commands(dir.path() + "/commands");
    commands.open(QIODevice::ReadOnly);
    const QList<QByteArray> sent = commands.readAll().split('\n');
    int exits = 0, savesBeforeExit = 0;
    for (qsizetype i = 0; i < sent.size(); ++i) {
        if (sent[i] == "DoExit") {
            ++exits;
            savesBeforeExit += i > 0 && sent[i - 1] == "SaveWorld" ? 1 : 0;
        }
    }
    const int orphans = static_cast<int>(processesRunning(QStringLiteral(SOAK_FAKE_SERVER)).size());
    std::printf("soak: %s; %d servers started, %d crashes, %d scheduled restarts, %d updates (build %d), %d backups "
                "(%d periodic); %d exits, each after a verified save: %s; %d given up; %d fake servers left; "
                "resident memory %.1f MB after the first day, %.1f MB at the end (growth %.1f MB)\n",
                failed ? "FAILED" : "completed", serversStarted, crashes, restarts, updates, installedBuild, backups,
                periodicBackups, exits, exits == savesBeforeExit ? "yes" : "no", unverified, orphans,
                memoryAfterFirstDay, memoryAtEnd, memoryAtEnd - memoryAfterFirstDay);
    const bool ok = !failed && exits == savesBeforeExit && unverified == 0 && orphans == 0 &&
                    memoryAtEnd - memoryAfterFirstDay <= 5.0;
    return ok ? 0 : 1;
}
