// Restarts that nobody clicks, at a time of day or for a newer build, against
// the fake server (its remote console, its players and its log) on a clock
// the test moves: warnings, a verified save, the stop, the update and the
// start again, and what is left when a step fails.
#include "server/activity_history.h"
#include "server/last_word.h"
#include "server/planned_restart.h"
#include "server/process_registry.h"
#include "server/process_run.h"
#include "server/server_owner.h"
#include "server/server_schedule.h"
#include "server/world_backup_list.h"
#include "support/manual_clock.h"
#include "support/scheduled_fake_server.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

namespace {

using namespace std::chrono_literals;

const QString kAlice = QStringLiteral("Alice,0002b9a6c2514a4b8e0a9f1e5c3d7a21");

// The %1 takes the build number; writeManifest() fills it in.
const QByteArray kManifest = "\"AppState\"\n{\n\t\"appid\"\t\t\"2430930\"\n\t\"buildid\"\t\t\"%1\"\n}\n";

const QByteArray kBuild200 = "\"2430930\"\n{\n\t\"depots\"\n\t{\n\t\t\"branches\"\n\t\t{\n\t\t\t\"public\"\n"
                             "\t\t\t{\n\t\t\t\t\"buildid\"\t\t\"200\"\n\t\t\t}\n\t\t}\n\t}\n}\n";

class PlannedRestartTest : public ScheduledFakeServer {
protected:
    // Launches the server and waits until its log says it takes players; with
    // `steamCmd`, it checks for a newer build every hour.
    void launch(RestartTimes times, bool automaticUpdates = false, const QString &steamCmd = {})
    {
        ProcessRegistry::ServerLaunch launch;
        launch.start = [this] { return startServer(); };
        launch.update = [this]() -> ProcessRun * { return update ? update() : nullptr; };
        launch.restartTimes = std::move(times);
        launch.automaticUpdates = automaticUpdates;
        if (!steamCmd.isEmpty()) {
            launch.steamCmdDirectory = (steamCmd + "/").toStdString();
            launch.checkForUpdates = true;
            launch.updateCheckInterval = 1h;
        }
        registry.addServer(startServer(), installDir(), std::move(launch));
        ASSERT_TRUE(ready());
    }

    bool ready()
    {
        return QTest::qWaitFor([this] { return owner().state() == ServerState::Ready; }, 10000);
    }

    // Moves the clock on to `time` and waits until the fake server has received `command`.
    bool receivedAt(Clock::TimePoint time, const QString &command)
    {
        clock.advanceTo(time);
        return QTest::qWaitFor([&] { return commandsReceived().contains(command); }, 10000);
    }

    // Moves the clock on to `time` and waits until the players have been warned `minutes` before the restart.
    bool warnedAt(Clock::TimePoint time, const QString &minutes)
    {
        const QString chat = QStringLiteral("ServerChat The server restarts in %1. The world is saved first.");
        const QString warned = QStringLiteral("were warned: the server restarts in %1.").arg(minutes);
        clock.advanceTo(time);
        return QTest::qWaitFor([&] { return eventsNamed(QStringLiteral("Warning")).join('\n').contains(warned); },
                               10000) &&
               commandsReceived().contains(chat.arg(minutes));
    }

    // Waits until the server's status says `text`.
    bool noticeSays(const QString &text)
    {
        // The 20 s leave room for steps that run into their own limit before the notice is set.
        return QTest::qWaitFor([&] { return owner().notice().contains(text); }, 20000);
    }

    // Collects the reasons of the events with this name. Prepending turns the order of the history
    // round, and the tests rely on last() being the latest event.
    QStringList eventsNamed(const QString &what) const
    {
        QStringList reasons;
        for (const ActivityHistory::Event &event : history.of(installDir()))
            if (event.what == what)
                reasons.prepend(event.reason);
        return reasons;
    }

    // Writes the file that says which build is installed. Truncating replaces an earlier build, so
    // a second call with "200" turns build 100 into build 200.
    void writeManifest(const QByteArray &build) const
    {
        ASSERT_TRUE(QDir().mkpath(dir.path() + "/steamapps"));
        QFile manifest(dir.path() + "/steamapps/appmanifest_2430930.acf");
        ASSERT_TRUE(manifest.open(QIODevice::WriteOnly | QIODevice::Truncate));
        manifest.write(QString::fromUtf8(kManifest).arg(QString::fromUtf8(build)).toUtf8());
    }

    // What the fake SteamCMD's app_info_print says from now on.
    void writeAppInfo(const QByteArray &output) const
    {
        QFile file(dir.path() + "/app-info");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(output);
    }

    // A fake SteamCMD in the test's folder, which prints `appInfo`, for a
    // server on build 100; its update leaves `buildAfterUpdate` and ends with `exitCode`.
    QString installSteamCmd(const QByteArray &appInfo, const char *buildAfterUpdate, int exitCode)
    {
        const QString steamCmd = dir.path() + "/steamcmd";
        EXPECT_TRUE(QDir().mkpath(steamCmd));
        EXPECT_TRUE(QFile::copy(QStringLiteral(HARBRIX_FAKE_CHILD), steamCmd + "/steamcmd.exe"));
        writeManifest("100");
        writeAppInfo(appInfo);
        qputenv("FAKE_CHILD_OUTPUT_FILE", (dir.path() + "/app-info").toUtf8());
        update = [this, buildAfterUpdate, exitCode] {
            ++updatesStarted;
            writeManifest(buildAfterUpdate);
            qputenv("FAKE_CHILD_EXIT_CODE", QByteArray::number(exitCode));
            auto *run = new ProcessRun(CommandLine{HARBRIX_FAKE_CHILD, {}});
            run->setParent(&registry);
            run->start();
            return run;
        };
        return steamCmd;
    }

    // Launches the server with automatic updates, on build 100, and lets a
    // check find build 200; SteamCMD's update leaves `buildAfterUpdate` and ends with `exitCode`.
    void launchWithUpdateFound(const char *buildAfterUpdate, int exitCode)
    {
        const QString steamCmd = installSteamCmd(kBuild200, buildAfterUpdate, exitCode);
        launch({}, true);
        owner().setSteamCmdDirectory((steamCmd + "/").toStdString(), false);
        owner().checkForUpdate();
        ASSERT_TRUE(QTest::qWaitFor([this] { return owner().availableBuild().has_value(); }, 20000));
    }

    std::function<ProcessRun *()> update;
    int updatesStarted = 0;
};

TEST_F(PlannedRestartTest, WarnsThePlayersAt15And5And1MinutesThenSavesStopsAndStartsAgain)
{
    setPlayersOnline({kAlice});
    launch({4 * 60});

    ASSERT_TRUE(warnedAt(localTime(3, 45), QStringLiteral("15 minutes")));
    ASSERT_TRUE(warnedAt(localTime(3, 55), QStringLiteral("5 minutes")));
    ASSERT_TRUE(warnedAt(localTime(3, 59), QStringLiteral("1 minute")));
    EXPECT_FALSE(commandsReceived().contains(QStringLiteral("SaveWorld")));
    ASSERT_TRUE(receivedAt(localTime(4, 0), QStringLiteral("DoExit")));

    ASSERT_TRUE(QTest::qWaitFor([this] { return runs.size() == 2; }, 10000));
    ASSERT_TRUE(ready());
    EXPECT_EQ(eventsNamed(QStringLiteral("Warning")).size(), 3);
    EXPECT_TRUE(eventsNamed(QStringLiteral("Starting")).last().contains(QStringLiteral("scheduled restart at 04:00")));
    EXPECT_TRUE(owner().notice().isEmpty()) << owner().notice().toStdString();
    // The next restart is planned for the same time tomorrow.
    EXPECT_EQ(clock.nextWait(), localTime(3, 45) + 24h);
}

// With no players there is nobody to warn, so the restart planned for 04:00 already happens at
// 03:45, when the first warning would be due. A world file has to exist before that, or there
// would be nothing to back up.
TEST_F(PlannedRestartTest, RestartsAtOnceWhenNobodyIsOnlineAndBacksUpTheSavedWorldBeforeTheStart)
{
    const QString map = dir.path() + QStringLiteral("/ShooterGame/Saved/SavedArks/TheIsland_WP");
    ASSERT_TRUE(QDir().mkpath(map));
    QFile save(map + QStringLiteral("/TheIsland_WP.ark"));
    ASSERT_TRUE(save.open(QIODevice::WriteOnly));
    save.write("the world");
    save.close();
    launch({4 * 60});
    ASSERT_TRUE(receivedAt(localTime(3, 45), QStringLiteral("DoExit")));
    ASSERT_TRUE(QTest::qWaitFor([this] { return runs.size() == 2; }, 10000));
    const QList<WorldBackupInfo> backups = worldBackupsOf(installDir());
    ASSERT_EQ(backups.size(), 1);
    EXPECT_EQ(backups[0].maps, QStringList{QStringLiteral("TheIsland_WP")});
    // The copy was made while the server was down, before it started again.
    EXPECT_LE(QFileInfo(backups[0].path).lastModified(), runs.last()->startedAt());
    EXPECT_FALSE(commandsReceived().join('\n').contains(QStringLiteral("ServerChat")));
    EXPECT_TRUE(eventsNamed(QStringLiteral("Scheduled restart")).join('\n').contains("nobody was online"));
}

TEST_F(PlannedRestartTest, StopsWithoutFurtherWarningsOnceThePlayersHaveLeft)
{
    setPlayersOnline({kAlice});
    launch({4 * 60});
    ASSERT_TRUE(warnedAt(localTime(3, 45), QStringLiteral("15 minutes")));
    setPlayersOnline({});
    ASSERT_TRUE(receivedAt(localTime(3, 55), QStringLiteral("DoExit")));
    EXPECT_EQ(commandsReceived().filter(QStringLiteral("ServerChat")).size(), 1);
}

// Only the game's "No Players Connected" says that nobody is online: any other
// answer may hide players, who are warned as usual.
struct NoListCase {
    const char *name;
    const char *answer;
};

void PrintTo(const NoListCase &row, std::ostream *out) { *out << row.name; }

class AnswerThatIsNoPlayerList : public PlannedRestartTest, public ::testing::WithParamInterface<NoListCase> {};

TEST_P(AnswerThatIsNoPlayerList, WarnsThePlayersAsUsual)
{
    setListAnswer(GetParam().answer);
    launch({4 * 60});
    ASSERT_TRUE(warnedAt(localTime(3, 45), QStringLiteral("15 minutes")));
    EXPECT_FALSE(commandsReceived().contains(QStringLiteral("DoExit")));
    // How many are online is not known, so none is said.
    EXPECT_FALSE(eventsNamed(QStringLiteral("Warning")).join('\n').contains(QStringLiteral("online")));
    ASSERT_TRUE(warnedAt(localTime(3, 55), QStringLiteral("5 minutes")));
    EXPECT_EQ(runs.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Answers, AnswerThatIsNoPlayerList,
                         ::testing::Values(NoListCase{"ErrorText", "Server received, But no response!! "},
                                           NoListCase{"Empty", ""}, NoListCase{"Garbage", "\x01\x02?? garbled"},
                                           NoListCase{"IdOfAnotherForm", "0. Alice, 0002aaaa\n"}),
                         [](const auto &info) { return std::string(info.param.name); });

// The server takes the save command but its log never confirms the save. Nobody is online, so the
// attempt starts at 03:45 and is given up after the 2 s limit; DoExit must not be sent, because
// the world could be lost with it.
TEST_F(PlannedRestartTest, KeepsTheServerRunningWhenItsSaveIsNotVerified)
{
    qputenv("FAKE_SERVER_SAVE_UNLOGGED", "1");
    launch({4 * 60});
    clock.advanceTo(localTime(3, 45));
    ASSERT_TRUE(noticeSays(QStringLiteral("The scheduled restart at 04:00 was given up")));
    EXPECT_TRUE(owner().notice().contains(QStringLiteral("World Save Complete")));
    EXPECT_EQ(owner().state(), ServerState::Ready);
    EXPECT_FALSE(commandsReceived().contains(QStringLiteral("DoExit")));
    EXPECT_EQ(runs.size(), 1);
}

// Without a remote console the server can be neither saved nor asked to stop, so the restart is
// refused and the console is offered instead. The settings are replaced before the launch.
TEST_F(PlannedRestartTest, KeepsTheServerRunningWithoutARemoteConsole)
{
    QFile settings(dir.path() + QStringLiteral("/ShooterGame/Saved/Config/WindowsServer/GameUserSettings.ini"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
    settings.write("[ServerSettings]\nRCONEnabled=False\n");
    settings.close();
    launch({4 * 60});
    clock.advanceTo(localTime(3, 45));
    ASSERT_TRUE(noticeSays(QStringLiteral("the remote console is needed")));
    EXPECT_TRUE(owner().remoteConsoleOffered());
    EXPECT_EQ(owner().state(), ServerState::Ready);
    EXPECT_TRUE(commandsReceived().isEmpty());
}

// No restart times and no automatic updates means no schedule object at all, and nothing waiting
// on the clock.
TEST_F(PlannedRestartTest, NothingIsPlannedWithoutRestartTimes)
{
    launch({});
    EXPECT_EQ(registry.scheduleOf(installDir()), nullptr);
    EXPECT_FALSE(clock.nextWait());
}

// An update found while the server runs, installed with a restart: what
// SteamCMD leaves behind decides whether the server starts again.
struct UpdateCase {
    const char *name;
    int steamCmdExitCode;
    // The build that the manifest names once the update has run, whatever the exit code says.
    const char *buildAfterUpdate;
    bool startedAgain;
    // Checked only when the server is not started again.
    const char *notice;
};

void PrintTo(const UpdateCase &row, std::ostream *out) { *out << row.name; }

class AutomaticUpdate : public PlannedRestartTest, public ::testing::WithParamInterface<UpdateCase> {};

TEST_P(AutomaticUpdate, StartsTheServerAgainOnlyOnTheNewBuild)
{
    ASSERT_NO_FATAL_FAILURE(launchWithUpdateFound(GetParam().buildAfterUpdate, GetParam().steamCmdExitCode));
    // Nobody is online: the update goes ahead at once.
    ASSERT_TRUE(QTest::qWaitFor([this] { return commandsReceived().contains(QStringLiteral("DoExit")); }, 20000));

    if (GetParam().startedAgain) {
        ASSERT_TRUE(QTest::qWaitFor([this] { return runs.size() == 2; }, 20000));
        EXPECT_TRUE(eventsNamed(QStringLiteral("Starting")).last().contains(QStringLiteral("update to build 200")));
        EXPECT_FALSE(owner().availableBuild());
    } else {
        ASSERT_TRUE(noticeSays(QStringLiteral("was not started again"))) << owner().notice().toStdString();
        EXPECT_TRUE(owner().notice().contains(QLatin1String(GetParam().notice))) << owner().notice().toStdString();
        EXPECT_EQ(owner().state(), ServerState::Stopped);
        EXPECT_EQ(runs.size(), 1);
    }
    qunsetenv("FAKE_CHILD_OUTPUT_FILE");
    qunsetenv("FAKE_CHILD_EXIT_CODE");
}

// OldBuildLeft is the case that an exit code cannot show: SteamCMD ends with 0, yet the manifest
// still names build 100, so the server stays stopped.
INSTANTIATE_TEST_SUITE_P(
    SteamCmd, AutomaticUpdate,
    ::testing::Values(UpdateCase{"Installed", 0, "200", true, ""},
                      UpdateCase{"SteamCmdFailed", 8, "100", false, "SteamCMD ended with exit code 8"},
                      UpdateCase{"OldBuildLeft", 0, "100", false, "build 100 is installed instead"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PlannedRestartTest, AFailedUpdateLeavesItsWordForTheNextStartOfHarbrix)
{
    ASSERT_NO_FATAL_FAILURE(launchWithUpdateFound("100", 8));
    ASSERT_TRUE(noticeSays(QStringLiteral("was not started again"))) << owner().notice().toStdString();

    const std::optional<LastWord> word = lastWordOf(history.of(installDir()));
    ASSERT_TRUE(word.has_value());
    EXPECT_EQ(word->kind, LastWord::Kind::UpdateFailed);
    EXPECT_TRUE(word->reason.contains(QStringLiteral("SteamCMD ended with exit code 8"))) << word->reason.toStdString();
    qunsetenv("FAKE_CHILD_OUTPUT_FILE");
    qunsetenv("FAKE_CHILD_EXIT_CODE");
}

// Hourly checks whose SteamCMD answers are empty cannot tell: the row says so
// and counts them, nothing is taken for "up to date", and the first check
// that answers again still installs the newer build.
TEST_F(PlannedRestartTest, ChecksThatCannotTellAreCountedAndALaterAnswerStillUpdates)
{
    const QByteArray emptyAnswers = "Logging in user 'anonymous' to Steam Public...OK\n\"2430930\"\n{\n}\n"
                                    "\"2430930\"\n{\n}\nUnloading Steam API...OK\n";
    const QString steamCmd = installSteamCmd(emptyAnswers, "200", 0);
    launch({}, true, steamCmd);
    const auto statusAfterAnHour = [this](const QString &text) {
        clock.advance(1h);
        return QTest::qWaitFor([&] { return owner().updateStatus().contains(text); }, 20000);
    };

    ASSERT_TRUE(statusAfterAnHour(QStringLiteral("Could not tell whether an update is available: SteamCMD named no")))
        << owner().updateStatus().toStdString();
    ASSERT_TRUE(statusAfterAnHour(QStringLiteral("(2 checks in a row)"))) << owner().updateStatus().toStdString();
    ASSERT_TRUE(statusAfterAnHour(QStringLiteral("(3 checks in a row)"))) << owner().updateStatus().toStdString();
    EXPECT_EQ(owner().checksThatCouldNotTell(), 3);
    EXPECT_FALSE(owner().availableBuild());
    EXPECT_EQ(eventsNamed(QStringLiteral("Update check")).size(), 2);
    EXPECT_EQ(owner().state(), ServerState::Ready);

    writeAppInfo(kBuild200);
    ASSERT_TRUE(statusAfterAnHour(QStringLiteral("Update available (build 100 → 200)")))
        << owner().updateStatus().toStdString();
    EXPECT_EQ(owner().checksThatCouldNotTell(), 0);
    // Nobody is online: the update goes ahead at once.
    ASSERT_TRUE(QTest::qWaitFor([this] { return runs.size() == 2; }, 20000));
    EXPECT_EQ(updatesStarted, 1);
    EXPECT_TRUE(eventsNamed(QStringLiteral("Starting")).last().contains(QStringLiteral("update to build 200")));
    qunsetenv("FAKE_CHILD_OUTPUT_FILE");
}

// SteamCMD takes one run at a time, so an update waits while it installs or
// updates another server, and gives up, leaving the server down, when that
// takes too long.
class UpdateBehindAnotherSteamCmdRun : public PlannedRestartTest, public ::testing::WithParamInterface<bool> {};

TEST_P(UpdateBehindAnotherSteamCmdRun, WaitsForItsEndWithinALimit)
{
    const bool endsInTime = GetParam();
    qputenv("FAKE_CHILD_WAIT_MS", "60000");
    auto *busy = new ProcessRun(CommandLine{HARBRIX_FAKE_CHILD, {}});
    busy->setParent(&registry);
    busy->start();
    runs.append(busy);
    qunsetenv("FAKE_CHILD_WAIT_MS");
    registry.add(busy, ProcessRegistry::Kind::SteamCmd, (dir.path() + "/other").toStdString());

    ASSERT_NO_FATAL_FAILURE(launchWithUpdateFound("200", 0));
    ASSERT_TRUE(noticeSays(QStringLiteral("waits for SteamCMD"))) << owner().notice().toStdString();
    EXPECT_EQ(updatesStarted, 0);
    EXPECT_EQ(owner().state(), ServerState::Stopped);

    if (endsInTime) {
        busy->endByForce();
        ASSERT_TRUE(QTest::qWaitFor([this] { return runs.size() == 3; }, 20000));
        EXPECT_EQ(updatesStarted, 1);
        EXPECT_TRUE(eventsNamed(QStringLiteral("Starting")).last().contains(QStringLiteral("update to build 200")));
    } else {
        clock.advanceTo(clock.now() + PlannedRestart::kSteamCmdWait);
        ASSERT_TRUE(noticeSays(QStringLiteral("was not started again"))) << owner().notice().toStdString();
        EXPECT_TRUE(owner().notice().contains(QStringLiteral("still busy"))) << owner().notice().toStdString();
        EXPECT_EQ(updatesStarted, 0);
        EXPECT_EQ(owner().state(), ServerState::Stopped);
        // Its end after the limit changes nothing.
        busy->endByForce();
        ASSERT_TRUE(QTest::qWaitFor([busy] { return !busy->isRunning(); }, 10000));
        EXPECT_EQ(updatesStarted, 0);
    }
    qunsetenv("FAKE_CHILD_OUTPUT_FILE");
}

INSTANTIATE_TEST_SUITE_P(SteamCmd, UpdateBehindAnotherSteamCmdRun, ::testing::Values(true, false),
                         [](const auto &info) { return info.param ? "EndsInTime" : "RunsPastTheLimit"; });

}  // namespace

namespace {

// SteamCMD that hangs while it updates (prints nothing, never exits) is ended
// once it has been silent too long: the update fails and the server stays down.
TEST_F(PlannedRestartTest, EndsAnUpdateWhoseSteamCmdHasHung)
{
    // Someone is online, so that the update waits for its warnings and the hang is set up before SteamCMD starts.
    setPlayersOnline({QStringLiteral("Alice,0002aaaa")});
    ASSERT_NO_FATAL_FAILURE(launchWithUpdateFound("200", 0));
    qputenv("FAKE_CHILD_WAIT_MS", "600000");
    qunsetenv("FAKE_CHILD_OUTPUT_FILE");
    ASSERT_TRUE(receivedAt(clock.now() + 15min, QStringLiteral("DoExit")));
    ASSERT_TRUE(QTest::qWaitFor([this] { return updatesStarted == 1 && registry.isSteamCmdRunning(); }, 20000));
    qunsetenv("FAKE_CHILD_WAIT_MS");
    // Ended when the test ends, should the update wait for it for ever.
    runs.append(registry.entries().last().run);

    clock.advance(PlannedRestart::kSteamCmdSilence - 1min);
    EXPECT_TRUE(registry.isSteamCmdRunning());
    clock.advance(1min);
    ASSERT_TRUE(noticeSays(QStringLiteral("SteamCMD printed nothing for 30 minutes and was ended")))
        << owner().notice().toStdString();
    EXPECT_TRUE(owner().notice().contains(QStringLiteral("was not started again")));
    EXPECT_FALSE(registry.isSteamCmdRunning());
    EXPECT_EQ(owner().state(), ServerState::Stopped);
    EXPECT_EQ(registry.serverRunningIn(installDir()), nullptr);
}

}  // namespace
