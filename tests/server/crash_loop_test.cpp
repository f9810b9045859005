// Ten servers of one host that crash as soon as they start, all at once, each
// started again by its owner: every one gives up at its own limit (3 restarts
// within 30 minutes) and stays down, on the clock that counts the window, and
// round after round (once the window has passed) none restarts more or leaves
// a process behind.
#include "server/activity_history.h"
#include "server/process_registry.h"
#include "server/process_run.h"
#include "server/server_owner.h"
#include "support/manual_clock.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

using namespace std::chrono_literals;

constexpr int kServers = 10;
constexpr CrashRestartLimits kLimits{3, 30min, 10ms};

class CrashLoopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each fake server listens on a port of its own choosing, and ends at once with exit code 3.
        qputenv("FAKE_SERVER_RCON_PORT", "0");
        qputenv("FAKE_SERVER_CRASH_AFTER_MS", "0");
        for (auto &dir : dirs) {
            dir = std::make_unique<QTemporaryDir>();
            ASSERT_TRUE(dir->isValid());
        }
    }

    void TearDown() override
    {
        qunsetenv("FAKE_SERVER_RCON_PORT");
        qunsetenv("FAKE_SERVER_CRASH_AFTER_MS");
    }

    std::string installDir(int server) const { return dirs[static_cast<std::size_t>(server)]->path().toStdString(); }

    ProcessRun *startServer(int server)
    {
        auto *run = new ProcessRun(CommandLine{HARBRIX_FAKE_SERVER, {}});
        run->setParent(&registry);
        // As the application does: an ended run goes, and only its entry and history stay.
        QObject::connect(run, &ProcessRun::ended, run, &QObject::deleteLater, Qt::QueuedConnection);
        run->start();
        ++runsStarted[static_cast<std::size_t>(server)];
        return run;
    }

    void launch(int server)
    {
        ProcessRegistry::ServerLaunch launch;
        launch.start = [this, server] { return startServer(server); };
        launch.restartAfterCrash = true;
        launch.crashRestartLimits = kLimits;
        registry.owner(installDir(server)).setRestartLimits(kLimits);
        registry.addServer(startServer(server), installDir(server), std::move(launch));
    }

    bool staysDown(int server) const
    {
        const ServerOwner *owner = registry.ownerOf(installDir(server));
        return owner && owner->state() == ServerState::Crashed && owner->reason().contains("stays down");
    }

    bool allStayDown() const
    {
        for (int server = 0; server < kServers; ++server) {
            if (!staysDown(server))
                return false;
        }
        return !registry.hasRunning();
    }

    ManualClock clock{Clock::TimePoint() + 1000h};
    ActivityHistory history;
    ProcessRegistry registry{nullptr, &history};
    std::array<std::unique_ptr<QTemporaryDir>, kServers> dirs;
    std::array<int, kServers> runsStarted{};
};

TEST_F(CrashLoopTest, EveryServerGivesUpAtItsLimitRoundAfterRound)
{
    registry.setClock(clock);
    for (int round = 1; round <= 3; ++round) {
        for (int server = 0; server < kServers; ++server)
            launch(server);
        ASSERT_TRUE(QTest::qWaitFor([this] { return allStayDown(); }, 60000)) << "round " << round;
        for (int server = 0; server < kServers; ++server) {
            EXPECT_EQ(runsStarted[static_cast<std::size_t>(server)], round * (1 + kLimits.maxRestarts))
                << "server " << server << ", round " << round;
            // What the history keeps of each server is bounded, however often it crashes.
            EXPECT_LE(history.of(installDir(server)).size(), 200);
        }
        // The window passes: each server may be started again three times.
        clock.advance(kLimits.window + 1min);
    }
    // Every ended run has gone; only the entries that the status area shows stay.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(registry.findChildren<ProcessRun *>().isEmpty());
}

}  // namespace
