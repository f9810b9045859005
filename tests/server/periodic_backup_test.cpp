/*
 * Runs world backups against a fake server process and looks at three results: the archives, the
 * history entries and the commands the server received. A round asks the server to save, waits for
 * the save to be confirmed and then archives the world; roundFinished carries its outcome. The
 * environment and the settings file must be ready before the process starts. Most tests use the
 * system clock with very short intervals, while one moves a clock by hand to check the schedule
 * and the time stamps.
 */
#include "server/activity_history.h"
#include "server/backup_retention.h"
#include "server/periodic_backup.h"
#include "server/process_registry.h"
#include "server/process_run.h"

#include "support/caught_result.h"
#include "support/world_fixture.h"
#include "support/free_port.h"
#include "support/manual_clock.h"

#include <QHostAddress>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <system_error>

namespace {

using namespace std::chrono_literals;

// A running stand-in server with its remote console on, in an install directory with a world.
class PeriodicBackupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The same port goes to the fake server and into the settings file; if they differed, the
        // console could not be reached under the configured port.
        const quint16 port = freeLocalPort();
        qputenv("FAKE_SERVER_RCON_PORT", QByteArray::number(port));
        qputenv("FAKE_SERVER_PASSWORD", "admin-pass");
        qputenv("FAKE_SERVER_LOG_FILE", world.path(QStringLiteral("ShooterGame/Saved/Logs/ShooterGame.log")).toUtf8());
        qputenv("FAKE_SERVER_COMMANDS_FILE", world.path(QStringLiteral("commands")).toUtf8());
        WorldFixture::writeFile(
            world.path(QStringLiteral("ShooterGame/Saved/Config/WindowsServer/GameUserSettings.ini")),
            "[ServerSettings]\nRCONEnabled=True\nRCONPort=" + QByteArray::number(port) +
                "\nServerAdminPassword=admin-pass\n");
        world.writeWorld();
    }

    // Runs after a failed or skipped test as well, when there may be no process at all.
    void TearDown() override
    {
        if (run && run->isRunning()) {
            // Created before the kill, so the end cannot slip by unseen.
            QSignalSpy ended(run, &ProcessRun::ended);
            run->endByForce();
            ended.wait(10000);
        }
        delete run;
        // The variables belong to the test process and would carry over into the next test, as
        // would the unlogged save that just one case turns on.
        for (const char *name : {"FAKE_SERVER_RCON_PORT", "FAKE_SERVER_PASSWORD", "FAKE_SERVER_LOG_FILE",
                                 "FAKE_SERVER_COMMANDS_FILE", "FAKE_SERVER_SAVE_UNLOGGED"})
            qunsetenv(name);
    }

    void startServer()
    {
        run = new ProcessRun(CommandLine{HARBRIX_FAKE_SERVER, {}});
        QByteArray output;
        QObject::connect(run, &ProcessRun::outputArrived, run, [&output](const QByteArray &chunk) { output += chunk; });
        run->start();
        // Backups are created after this returns, so the server must have said that it is
        // listening by then.
        ASSERT_TRUE(QTest::qWaitFor([&output] { return output.contains("listening"); }, 10000));
    }

    // Empty while the file is missing, for instance before the first command has been written.
    QByteArray commandsReceived() const
    {
        QFile file(world.path(QStringLiteral("commands")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static PeriodicBackup::Options options()
    {
        PeriodicBackup::Options options;
        // Rounds come almost at once. The test that moves its own clock replaces this with six
        // hours.
        options.interval = 50ms;
        options.save = {{2s, 2s, 200ms}, 10s};
        // Has to follow the line above, which sets the whole of save and would overwrite it.
        options.save.saveLogged = 500ms;
        return options;
    }

    WorldFixture world;
    ActivityHistory history;
    // Null until startServer has run; TearDown ends the process and deletes the object.
    ProcessRun *run = nullptr;
};

struct RoundCase {
    const char *name;
    bool saveLogged;
    bool backedUp;
    // A part of the history entry's text, as the rest differs from run to run, such as the
    // archive's name or the reason for the failure.
    const char *recorded;
};

class PeriodicBackupRound : public PeriodicBackupTest, public ::testing::WithParamInterface<RoundCase> {};

TEST_P(PeriodicBackupRound, BacksUpOnlyAfterAConfirmedSaveAndRecordsTheRound)
{
    // The process reads its environment from its start, so this cannot wait until after
    // startServer.
    if (!GetParam().saveLogged)
        qputenv("FAKE_SERVER_SAVE_UNLOGGED", "1");
    startServer();
    PeriodicBackup backups(*run, world.installDir(), options(), history, systemClock());
    QSignalSpy rounds(&backups, &PeriodicBackup::roundFinished);

    ASSERT_TRUE(rounds.wait(20000));

    // The first index picks the round and the second the signal's argument, which holds either a
    // result or an error.
    EXPECT_EQ(caughtSuccess(rounds[0][0]), GetParam().backedUp) << caughtText(rounds[0][0]).toStdString();
    // An unconfirmed save must leave no archive behind, not even an incomplete one.
    EXPECT_EQ(world.backups().size(), GetParam().backedUp ? 1 : 0);
    const QList<ActivityHistory::Event> events = history.of(world.installDir());
    ASSERT_FALSE(events.isEmpty());
    EXPECT_EQ(events[0].what, QStringLiteral("Backup"));
    EXPECT_TRUE(events[0].reason.contains(QString::fromUtf8(GetParam().recorded))) << events[0].reason.toStdString();
    if (GetParam().backedUp) {
        // The entry must name the very archive that lies in the folder.
        EXPECT_TRUE(events[0].reason.contains(world.backups().value(0))) << events[0].reason.toStdString();
    }
    // The server was asked to save, never to exit, and runs on.
    EXPECT_TRUE(commandsReceived().startsWith("SaveWorld\n")) << commandsReceived().toStdString();
    EXPECT_FALSE(commandsReceived().contains("DoExit"));
    EXPECT_EQ(run->state(), ProcessRun::State::Running);
}

INSTANTIATE_TEST_SUITE_P(Saves, PeriodicBackupRound,
                         ::testing::Values(RoundCase{"ConfirmedSave", true, true,
                                                     "Saved and backed up the world to SavedArks "},
                                           RoundCase{"SaveTheLogNeverConfirms", false, false,
                                                     "The world was not backed up, as its save was not confirmed: "}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(PeriodicBackupTest, RecordsWhatTheBackupLeftOut)
{
    const QString outside = world.path(QStringLiteral("ShooterGame/Saved/Config/WindowsServer/GameUserSettings.ini"));
    std::error_code error;
    // Puts a link inside the world's folder that points to a file outside it. The error code form
    // reports a refusal without throwing, so the test can be skipped where links are not
    // permitted.
    std::filesystem::create_symlink(
        outside.toStdString(), (world.savedArks() + QStringLiteral("/TheIsland_WP/settings.ini")).toStdString(), error);
    if (error)
        GTEST_SKIP() << "this user cannot make links";
    startServer();
    PeriodicBackup backups(*run, world.installDir(), options(), history, systemClock());
    QSignalSpy rounds(&backups, &PeriodicBackup::roundFinished);

    ASSERT_TRUE(rounds.wait(20000));

    // Leaving the link out does not make the round fail; it is mentioned in the entry of a
    // successful backup.
    ASSERT_TRUE(caughtSuccess(rounds[0][0])) << caughtText(rounds[0][0]).toStdString();
    const QList<ActivityHistory::Event> events = history.of(world.installDir());
    ASSERT_FALSE(events.isEmpty());
    EXPECT_TRUE(events[0].reason.contains(QStringLiteral("Left out, as not the world's data: "
                                                         "TheIsland_WP/settings.ini (a link to ")))
        << events[0].reason.toStdString();
}

TEST_F(PeriodicBackupTest, RoundsGoOnWhileTheServerRunsAndStopWithIt)
{
    startServer();
    PeriodicBackup backups(*run, world.installDir(), options(), history, systemClock());
    QSignalSpy rounds(&backups, &PeriodicBackup::roundFinished);
    // Two finished rounds show that the next one is scheduled after the first.
    ASSERT_TRUE(QTest::qWaitFor([&rounds] { return rounds.size() >= 2; }, 30000));

    QSignalSpy ended(run, &ProcessRun::ended);
    run->endByForce();
    ASSERT_TRUE(ended.wait(10000));
    const qsizetype after = rounds.size();
    // Six intervals of 50 ms, enough for further rounds to show up if they had not stopped.
    QTest::qWait(300);
    // At most the round under way when it ended.
    EXPECT_LE(rounds.size(), after + 1);
    // Just the first two are checked, as they finished before the kill; a later one may have been
    // cut short by it.
    for (const QList<QVariant> &round : rounds.mid(0, 2))
        EXPECT_TRUE(caughtSuccess(round[0])) << caughtText(round[0]).toStdString();
}

// Rounds follow the clock they are handed, and their archive and history
// entry are stamped with its time: six hours of it pass in a moment.
TEST_F(PeriodicBackupTest, RoundsComeAndAreStampedAsTheClockTheyAreHandedSays)
{
    startServer();
    const QDateTime start(QDate(2026, 12, 14), QTime(4, 0));
    ManualClock clock{Clock::TimePoint(std::chrono::milliseconds(start.toMSecsSinceEpoch()))};
    PeriodicBackup::Options everySixHours = options();
    everySixHours.interval = 6h;
    PeriodicBackup backups(*run, world.installDir(), everySixHours, history, clock);
    QSignalSpy rounds(&backups, &PeriodicBackup::roundFinished);

    // At 5 h 59 min nothing may be under way yet.
    clock.advance(6h - 1min);
    EXPECT_FALSE(backups.isBusy());
    clock.advance(1min);
    // The round begins within the call that moves the clock, before the event loop turns.
    EXPECT_TRUE(backups.isBusy());
    // The save and the archive still take real time, while the test's clock stands still at 10:00.
    ASSERT_TRUE(rounds.wait(20000));

    ASSERT_TRUE(caughtSuccess(rounds[0][0])) << caughtText(rounds[0][0]).toStdString();
    const std::optional<BackupStamp> stamp = backupStampOf(world.backups().value(0).toStdString());
    ASSERT_TRUE(stamp.has_value()) << world.backups().value(0).toStdString();
    // 04:00 and six hours make 10:00 on the same day.
    EXPECT_EQ((std::array{stamp->year, stamp->month, stamp->day, stamp->hour, stamp->minute}),
              (std::array{2026, 12, 14, 10, 0}));
    // Equal to the millisecond, which can hold because the entry takes its time from the clock
    // that was handed in.
    EXPECT_EQ(history.of(world.installDir()).value(0).time, start.addSecs(6 * 3600));
}

struct WiringCase {
    const char *name;
    bool worldBackups;
};

class PeriodicBackupWiring : public PeriodicBackupTest, public ::testing::WithParamInterface<WiringCase> {};

// Checks the step from launch settings to a working backup: the registry is given the run and must
// create the backups itself, or leave them out.
TEST_P(PeriodicBackupWiring, AServerBacksUpOnlyWhenItsLaunchAsks)
{
    startServer();
    ProcessRegistry registry(nullptr, &history);
    ProcessRegistry::ServerLaunch launch;
    launch.worldBackups = GetParam().worldBackups;
    launch.backups = options();
    registry.addServer(run, world.installDir(), launch);

    // The backups are looked for among the run's child objects, since the registry made them and
    // the test holds no pointer of its own.
    const auto *backups = run->findChild<PeriodicBackup *>();
    ASSERT_EQ(backups != nullptr, GetParam().worldBackups);
    // With backups on, a finished round also proves that the options from the launch are in use,
    // as it comes within the 20 seconds.
    if (backups) {
        QSignalSpy rounds(backups, &PeriodicBackup::roundFinished);
        ASSERT_TRUE(rounds.wait(20000));
        EXPECT_TRUE(caughtSuccess(rounds[0][0])) << caughtText(rounds[0][0]).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Launch, PeriodicBackupWiring,
                         ::testing::Values(WiringCase{"BackupsOn", true}, WiringCase{"BackupsOff", false}),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
