// A server's world has one operation at a time: a restore holds it from its
// first step to its end, and nothing starts the server or SteamCMD there
// meanwhile; a restore refuses while the server runs, waits to restart, is
// updated or restarted by its schedule. Driven by the real restore, the fake
// server and a clock the test moves; each race is set up by acting before the
// restore's next step can come from the event loop.
#include "server/activity_history.h"
#include "server/install_runner.h"
#include "server/process_registry.h"
#include "server/process_run.h"
#include "server/server_owner.h"
#include "server/server_schedule.h"
#include "server/steamcmd_command_line.h"
#include "server/world_backup.h"
#include "server/world_location.h"
#include "server/world_restore.h"

#include "support/caught_result.h"
#include "support/fake_child_control.h"
#include "support/manual_clock.h"
#include "support/scheduled_fake_server.h"
#include "support/world_fixture.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

namespace {

using namespace std::chrono_literals;

class WorldLockTest : public ScheduledFakeServer {
public:
    void SetUp() override
    {
        ScheduledFakeServer::SetUp();
        writeWorld("first");
        WorldBackup backup(installDir(), {});
        QSignalSpy finished(&backup, &WorldBackup::finished);
        backup.start();
        ASSERT_TRUE(finished.wait(60000));
        ASSERT_TRUE(caughtSuccess(finished[0][0])) << caughtText(finished[0][0]).toStdString();
        archive = caughtText(finished[0][0]);
        writeWorld("second");
        second = WorldFixture::filesUnder(savedArks());
    }

    void TearDown() override
    {
        ScheduledFakeServer::TearDown();
        qunsetenv("FAKE_CHILD_WAIT_MS");
    }

    QString savedArks() const { return nativePath(savedArksPath(installDir())); }
    void writeWorld(const QByteArray &variant)
    {
        WorldFixture::writeFile(savedArks() + QStringLiteral("/TheIsland_WP/TheIsland_WP.ark"),
                                WorldFixture::noise(2 << 20, 1) + variant);
        WorldFixture::writeFile(savedArks() + QStringLiteral("/TheIsland_WP/1.arkprofile"), "player " + variant);
    }

    // Follows a fake server of the world's folder, started again after a crash within `limits`.
    void launch(RestartTimes times = {}, CrashRestartLimits limits = {3, 30min, 10s})
    {
        ProcessRegistry::ServerLaunch launch;
        launch.start = [this] { return startServer(); };
        launch.restartAfterCrash = true;
        launch.crashRestartLimits = limits;
        launch.restartTimes = std::move(times);
        registry.addServer(startServer(), installDir(), std::move(launch));
        owner().setRestartLimits(limits);
    }

    bool reaches(ServerState state)
    {
        return QTest::qWaitFor([this, state] { return owner().state() == state; }, 10000);
    }

    // A restore of the world's folder, through the registry.
    std::unique_ptr<WorldRestore> restore()
    {
        auto restore = std::make_unique<WorldRestore>(registry, installDir(), archive);
        spies[restore.get()] = std::make_unique<QSignalSpy>(restore.get(), &WorldRestore::finished);
        return restore;
    }

    // What the restore made last said as it ended; waits for its end.
    QString endOf(const WorldRestore &restore)
    {
        QSignalSpy *finished = spies.at(&restore).get();
        if (finished->isEmpty() && !finished->wait(60000))
            return QStringLiteral("(still running)");
        EXPECT_EQ(finished->size(), 1);
        return (caughtSuccess(finished->at(0).at(0)) ? QStringLiteral("ok: ") : QStringLiteral("refused: ")) +
               caughtText(finished->at(0).at(0));
    }

    QString archive;
    QMap<QString, QByteArray> second;
    std::map<const WorldRestore *, std::unique_ptr<QSignalSpy>> spies;
    // What a restore asked for in the middle of a row's arrangement said.
    QString refusalDuringTheRestart;
};

TEST_F(WorldLockTest, ASecondRestoreOfTheWorldIsRefusedWhileTheFirstRuns)
{
    const std::unique_ptr<WorldRestore> first = restore();
    const std::unique_ptr<WorldRestore> second = restore();

    first->start();
    // The first is backing up the current world: its next step comes from the event loop.
    second->start();

    EXPECT_TRUE(endOf(*second).startsWith(QStringLiteral("refused: The world of"))) << endOf(*second).toStdString();
    EXPECT_TRUE(endOf(*second).contains(QStringLiteral("is being restored already")));
    EXPECT_TRUE(endOf(*first).startsWith(QStringLiteral("ok: The world was restored"))) << endOf(*first).toStdString();
    EXPECT_FALSE(owner().isWorldHeld());
    // One backup of the world it replaced, by the first restore alone.
    EXPECT_EQ(QDir(nativePath(worldBackupsPath(installDir()))).entryList(QDir::Files).size(), 2);
}

// What holds the world's folder when a restore is asked for.
struct BusyCase {
    const char *name;
    std::function<void(WorldLockTest &)> arrange;
    const char *refusal;
};

void PrintTo(const BusyCase &row, std::ostream *out) { *out << row.name; }

class ARestoreRefuses : public WorldLockTest, public ::testing::WithParamInterface<BusyCase> {};

TEST_P(ARestoreRefuses, AndLeavesTheWorldAsItWas)
{
    ASSERT_NO_FATAL_FAILURE(GetParam().arrange(*this));
    QString said = refusalDuringTheRestart;
    if (said.isEmpty()) {
        const std::unique_ptr<WorldRestore> attempt = restore();
        attempt->start();
        said = endOf(*attempt);
    }

    EXPECT_TRUE(said.startsWith(QStringLiteral("refused: "))) << said.toStdString();
    EXPECT_TRUE(said.contains(QString::fromUtf8(GetParam().refusal))) << said.toStdString();
    EXPECT_EQ(WorldFixture::filesUnder(savedArks()), second);
    EXPECT_FALSE(owner().isWorldHeld());
}

INSTANTIATE_TEST_SUITE_P(
    Busy, ARestoreRefuses,
    ::testing::Values(BusyCase{"WhileTheServerRuns",
                               [](WorldLockTest &self) {
                                   self.launch();
                                   ASSERT_TRUE(self.reaches(ServerState::Ready));
                               },
                               "is running"},
                      BusyCase{"WhileTheServerStarts",
                               [](WorldLockTest &self) {
                                   qputenv("FAKE_SERVER_READY_AFTER_MS", "60000");
                                   self.launch();
                                   ASSERT_EQ(self.owner().state(), ServerState::Starting);
                               },
                               "is running"},
                      BusyCase{"WhileACrashedServerWaitsToRestart",
                               [](WorldLockTest &self) {
                                   qputenv("FAKE_SERVER_CRASH_AFTER_MS", "100");
                                   self.launch();
                                   ASSERT_TRUE(self.reaches(ServerState::WaitingToRestart));
                               },
                               "crashed and is about to be started again"},
                      BusyCase{"WhileSteamCmdUpdatesTheServer",
                               [](WorldLockTest &self) {
                                   qputenv("FAKE_CHILD_WAIT_MS", "60000");
                                   auto *update = new ProcessRun(CommandLine{HARBRIX_FAKE_CHILD, {}});
                                   update->setParent(&self.registry);
                                   update->start();
                                   self.runs.append(update);
                                   self.registry.add(update, ProcessRegistry::Kind::SteamCmd, self.installDir());
                                   ASSERT_EQ(self.owner().state(), ServerState::Updating);
                               },
                               "SteamCMD is installing or updating"},
                      // Between its stop and its start again the server is down, and the
                      // restart backs up and starts it by itself.
                      BusyCase{"WhileAPlannedRestartHasStoppedTheServer",
                               [](WorldLockTest &self) {
                                   self.launch({4 * 60});
                                   ASSERT_TRUE(self.reaches(ServerState::Ready));
                                   // Asked for at the moment the restart's stop has ended.
                                   std::unique_ptr<WorldRestore> attempt;
                                   const QObject whileArranged;
                                   QObject::connect(&self.owner(), &ServerOwner::stateChanged, &whileArranged,
                                                    [&self, &attempt](ServerState state) {
                                                        if (state != ServerState::Stopped || attempt)
                                                            return;
                                                        attempt = self.restore();
                                                        attempt->start();
                                                    });
                                   // Nobody is online: the restart stops the server at once.
                                   self.clock.advanceTo(localTime(3, 45));
                                   ASSERT_TRUE(QTest::qWaitFor([&attempt] { return attempt != nullptr; }, 20000));
                                   self.refusalDuringTheRestart = self.endOf(*attempt);
                                   ASSERT_TRUE(QTest::qWaitFor(
                                       [&self] {
                                           return self.owner().state() == ServerState::Ready && self.runs.size() == 2;
                                       },
                                       20000));
                               },
                               "A planned restart of the server in"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(WorldLockTest, ACrashRestartDueDuringARestoreWaitsForItsEndThenStarts)
{
    // Held as a restore holds it, before a server that the registry follows from now on crashes.
    Result<std::unique_ptr<WorldHold>> reservation = registry.beginRestore(installDir());
    ASSERT_TRUE(reservation) << reservation.failure().reason.toStdString();
    qputenv("FAKE_SERVER_CRASH_AFTER_MS", "100");
    launch({}, {3, 30min, 50ms});
    ASSERT_TRUE(reaches(ServerState::WaitingToRestart));

    ASSERT_TRUE(QTest::qWaitFor([this] { return owner().reason().contains(QStringLiteral("being restored")); }, 10000))
        << owner().reason().toStdString();
    EXPECT_EQ(runs.size(), 1);
    EXPECT_EQ(owner().state(), ServerState::WaitingToRestart);
    EXPECT_FALSE(registry.startAgain(installDir(), QStringLiteral("by hand")));
    EXPECT_EQ(registry.startUpdate(installDir()), nullptr);
    EXPECT_EQ(runs.size(), 1);

    qunsetenv("FAKE_SERVER_CRASH_AFTER_MS");
    reservation.value()->release();
    EXPECT_EQ(runs.size(), 2);
    EXPECT_TRUE(reaches(ServerState::Ready));
}

TEST_F(WorldLockTest, APlannedRestartDueDuringARestoreIsGivenUpAndTheServerRunsOn)
{
    Result<std::unique_ptr<WorldHold>> reservation = registry.beginRestore(installDir());
    ASSERT_TRUE(reservation) << reservation.failure().reason.toStdString();
    launch({4 * 60});
    ASSERT_TRUE(reaches(ServerState::Ready));

    clock.advanceTo(localTime(3, 45));

    ASSERT_TRUE(QTest::qWaitFor([this] { return owner().notice().contains(QStringLiteral("was given up")); }, 10000))
        << owner().notice().toStdString();
    EXPECT_TRUE(owner().notice().contains(QStringLiteral("is being restored"))) << owner().notice().toStdString();
    EXPECT_EQ(owner().state(), ServerState::Ready);
    EXPECT_TRUE(commandsReceived().isEmpty()) << commandsReceived().join('\n').toStdString();
    EXPECT_TRUE(QTest::qWaitFor([this] { return registry.scheduleOf(installDir())->planned() == nullptr; }, 10000));
}

// An install confirmed before the restore began reaches its SteamCMD run after
// SteamCMD was fetched: the run is refused then.
TEST_F(WorldLockTest, AnInstallThatReachesSteamCmdDuringARestoreStartsNothing)
{
    FakeChild steamCmd;
    InstallRequest request;
    request.commandPath = (dir.path() + QStringLiteral("/steamcmd/")).toStdString();
    request.appInstallDir = installDir();
    request.login.anonymous = true;
    FakeChild::installAt(nativePath(steamCmdExecutable(steamCmdDirectory(request.commandPath))));
    auto *install = new InstallRunner(request, registry);
    QSignalSpy finished(install, &InstallRunner::finished);
    install->start();
    // SteamCMD was there: its run is the next step, from the event loop.
    const std::unique_ptr<WorldRestore> restoring = restore();
    restoring->start();

    ASSERT_TRUE(finished.wait(10000));
    const auto &end = caughtResult<InstallRunner::End>(finished[0][0]);
    ASSERT_FALSE(end);
    EXPECT_EQ(end.failure().kind, InstallRunner::Failure::Failed);
    EXPECT_TRUE(end.failure().reason.contains(QStringLiteral("is being restored")))
        << end.failure().reason.toStdString();
    EXPECT_TRUE(registry.entries().isEmpty());
    EXPECT_TRUE(endOf(*restoring).startsWith(QStringLiteral("ok: "))) << endOf(*restoring).toStdString();
}

// Quitting in the middle of a restore: the restore lets go of the world as
// the registry that owns it goes, and what waits for that (a server found
// running, to be followed) hears nothing from a registry half gone.
TEST_F(WorldLockTest, ARegistryThatGoesInTheMiddleOfARestoreStartsNothingAsItGoes)
{
    auto *processes = new ProcessRegistry;
    auto *restoring = new WorldRestore(*processes, installDir(), archive, processes);
    restoring->start();
    const ServerOwner *server = processes->ownerOf(installDir());
    ASSERT_TRUE(server && server->isWorldHeld());
    int heard = 0;
    auto *waiting = new QObject(processes);
    QObject::connect(server, &ServerOwner::worldHoldChanged, waiting, [&heard, processes, this](bool held) {
        if (held)
            return;
        ++heard;
        processes->startAgain(installDir(), {});
    });

    delete processes;

    EXPECT_EQ(heard, 0);
}

}  // namespace
