// The servers that start with Harbrix: the real fake server in three install
// directories, the real registry and start, on a clock the test moves and a
// network the test plugs in.
#include "console/console_channel.h"
#include "hosting/servers_at_launch.h"
#include "preferences/memory_preference_store.h"
#include "preferences/settings_service.h"
#include "server/process_registry.h"
#include "server/process_run.h"
#include "support/manual_clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// `launch` takes the registry, the console and the network check when it is constructed, so these
// are declared before it. A test chooses servers in `settings`, calls `launch.start` and then
// moves the clock; no real time has to pass for the waits.
class ServersAtLaunchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Set before anything starts, because `launch` is given no clock of its own and its waits
        // have to follow `clock.advance`.
        registry.setClock(clock);
        for (const char *name : {"first", "second", "third"}) {
            const QString server = dir.path() + "/" + name + "/ShooterGame/Binaries/Win64/ArkAscendedServer.exe";
            ASSERT_TRUE(QDir().mkpath(QFileInfo(server).absolutePath()));
            // A copy in each directory, because runs are told apart by their install directory.
            ASSERT_TRUE(QFile::copy(QStringLiteral(HARBRIX_FAKE_SERVER), server));
        }
        // The first server is there from the beginning and just needs a directory; the other two
        // are added and get their ids here.
        settings.server(firstServerId).appInstallDir(installDir("first"));
        second = settings.addServer(installDir("second"));
        third = settings.addServer(installDir("third"));
        QObject::connect(&launch, &ServersAtLaunch::lineAdded, &launch,
                         [this](const QString &line) { lines.append(line); });
    }

    void TearDown() override
    {
        // The condition is evaluated again and again while events are processed, so it also
        // catches a run that appears during the wait. `wasEndedByForce` keeps it from ending the
        // same run twice.
        EXPECT_TRUE(QTest::qWaitFor(
            [this] {
                for (const ProcessRegistry::Entry &entry : registry.entries()) {
                    if (entry.run && entry.running && !entry.run->wasEndedByForce())
                        entry.run->endByForce();
                }
                return !registry.hasRunning();
            },
            10000));
    }

    std::string installDir(const char *name) const { return (dir.path() + "/" + name).toStdString(); }
    bool runs(const char *name) const { return registry.serverRunningIn(installDir(name)) != nullptr; }

    QTemporaryDir dir;
    // An arbitrary fixed point, 20000 days after the clock's epoch, so that the tests do not
    // depend on the time of day.
    ManualClock clock{Clock::TimePoint(std::chrono::hours(24 * 20000))};
    ProcessRegistry registry;
    ConsoleChannel console;
    // Read by the lambda at each check and not copied into `launch`, so a test can plug the
    // network in halfway.
    bool networkUp = false;
    ServersAtLaunch launch{registry, &console, [this] { return networkUp; }};
    MemoryPreferenceStore store;
    SettingsService settings{store};
    ServerId second = 0;
    ServerId third = 0;
    QStringList lines;
};

TEST_F(ServersAtLaunchTest, WaitsForTheNetworkThenStartsTheChosenServersThirtySecondsApart)
{
    settings.schedule(firstServerId).startWithHarbrix(true);
    settings.schedule(third).startWithHarbrix(true);
    QSignalSpy finished(&launch, &ServersAtLaunch::finished);

    launch.start(settings, {});
    clock.advance(5min);
    EXPECT_FALSE(runs("first"));

    networkUp = true;
    // Enough for the next look at the network, after which the first chosen server starts without
    // a further delay.
    clock.advance(5s);
    EXPECT_TRUE(runs("first"));
    EXPECT_FALSE(runs("third"));
    // 29 s after the first start is still too early; the next second completes the 30. The second
    // server was not chosen and takes up no slot between the two.
    clock.advance(29s);
    EXPECT_FALSE(runs("third"));
    EXPECT_EQ(finished.count(), 0);

    clock.advance(1s);
    EXPECT_TRUE(runs("third"));
    EXPECT_FALSE(runs("second"));
    // The end is reported with the last start, not 30 s after it, and the hour that follows adds
    // neither a start nor another report.
    EXPECT_EQ(finished.count(), 1);
    clock.advance(1h);
    EXPECT_FALSE(runs("second"));
    EXPECT_EQ(finished.count(), 1);
}

TEST_F(ServersAtLaunchTest, StartsNothingWhenNoServerIsChosen)
{
    QSignalSpy finished(&launch, &ServersAtLaunch::finished);
    networkUp = true;

    launch.start(settings, {});
    clock.advance(1h);

    // `finished` comes even with nothing to start, so a caller can wait for it in any case.
    EXPECT_EQ(finished.count(), 1);
    EXPECT_TRUE(registry.entries().isEmpty());
}

TEST_F(ServersAtLaunchTest, StartsWithoutANetworkOnceTheLongestWaitHasPassed)
{
    settings.schedule(second).startWithHarbrix(true);

    launch.start(settings, {});
    // 9 min 55 s is just short of the limit; the 5 s below make it exactly 10 minutes.
    clock.advance(9min + 55s);
    EXPECT_FALSE(runs("second"));
    clock.advance(5s);

    EXPECT_TRUE(runs("second"));
    EXPECT_TRUE(lines.filter(QStringLiteral("No network after 10 minutes")).size() == 1)
        << lines.join('\n').toStdString();
}

TEST_F(ServersAtLaunchTest, AServerRunningAlreadyIsLeftAsItIsAndHoldsUpNoOther)
{
    settings.schedule(firstServerId).startWithHarbrix(true);
    settings.schedule(second).startWithHarbrix(true);
    networkUp = true;
    auto *running = new ProcessRun(CommandLine{HARBRIX_FAKE_SERVER, {}});
    // Gives the run an owner: the registry deletes it as its child.
    running->setParent(&registry);
    running->start();
    registry.addServer(running, installDir("first"), {});

    launch.start(settings, {});

    // The clock has not moved since `launch.start`, so a server that is passed over does not cost
    // the next one the 30 s gap.
    EXPECT_TRUE(runs("second"));
    // The run the test added itself and the second server's; none was added for the first.
    EXPECT_EQ(registry.entries().size(), 2);
    EXPECT_EQ(lines.filter(QStringLiteral("does not start with Harbrix")).size(), 1) << lines.join('\n').toStdString();
}

}  // namespace
