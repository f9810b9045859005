#pragma once

#include "server/activity_history.h"
#include "server/process_registry.h"
#include "server/process_run.h"
#include "server/server_owner.h"
#include "support/fake_server_folder.h"
#include "support/manual_clock.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QTest>

#include <chrono>
#include <string>

// 15 December 2026 at `hours`:`minutes`, local time.
inline Clock::TimePoint localTime(int hours, int minutes)
{
    const QDateTime time(QDate(2026, 12, 15), QTime(hours, minutes));
    return Clock::TimePoint(std::chrono::milliseconds(time.toMSecsSinceEpoch()));
}

// The fake server followed by a registry on a clock the test moves, at 03:40
// before a day's schedule: its runs are ended at the end of the test, also
// those a restart under way starts while the test ends.
class ScheduledFakeServer : public FakeServerFolder {
public:
    void SetUp() override
    {
        FakeServerFolder::SetUp();
        qputenv("FAKE_SERVER_READY_AFTER_MS", "50");
        registry.setClock(clock);
        ServerStop::Limits limits;
        limits.saveLogged = std::chrono::seconds(2);
        registry.setUnattendedStopLimits(limits);
    }

    void TearDown() override
    {
        EXPECT_TRUE(QTest::qWaitFor(
            [this] {
                for (ProcessRun *run : runs) {
                    if (run && run->isRunning() && !run->wasEndedByForce())
                        run->endByForce();
                }
                return !registry.hasRunning();
            },
            10000));
        FakeServerFolder::TearDown();
    }

    std::string installDir() const { return dir.path().toStdString(); }
    ServerOwner &owner() { return registry.owner(installDir()); }

    // A new run of the fake server, the registry's, as a launch starts it.
    ProcessRun *startServer()
    {
        auto *run = new ProcessRun(CommandLine{HARBRIX_FAKE_SERVER, {}});
        run->setParent(&registry);
        run->start();
        runs.append(run);
        return run;
    }

    ManualClock clock{localTime(3, 40)};
    ActivityHistory history;
    ProcessRegistry registry{nullptr, &history};
    QList<QPointer<ProcessRun>> runs;
};
