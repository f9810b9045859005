// A server's lifecycle as its owner follows it, against the fake server that
// writes the game's log lines, crashes on demand and stops through its
// remote console.
#include "server/activity_history.h"
#include "server/process_registry.h"
#include "server/process_run.h"
#include "server/server_owner.h"
#include "support/caught_result.h"
#include "support/fake_server_folder.h"
#include "support/manual_clock.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace std::chrono_literals;

// The two crash endings need no action from the test, as the fake server ends itself. The other
// two act only once the server is ready.
enum class Ending { CrashBeforeReady, CrashWhenReady, ForcedEnd, SafeStop };

// lastReason is a fragment of the owner's final reason, matched with contains().
struct LifecycleCase {
    const char *name;
    const char *readyAfterMs;  // nullptr: never ready
    const char *crashAfterMs;  // nullptr: never crashes
    Ending ending;
    QStringList states;  // as the history keeps them, newest first
    const char *lastReason;
};

// Shows the row's name in failure output.
void PrintTo(const LifecycleCase &row, std::ostream *out) { *out << row.name; }

class ServerLifecycle : public FakeServerFolder, public ::testing::WithParamInterface<LifecycleCase> {};

TEST_P(ServerLifecycle, GoesThroughItsStatesWithReasonsAndKeepsThemInTheHistory)
{
    // A child process takes its environment when it starts, so both variables have to be settled
    // before run->start().
    setOrUnset("FAKE_SERVER_READY_AFTER_MS", GetParam().readyAfterMs);
    setOrUnset("FAKE_SERVER_CRASH_AFTER_MS", GetParam().crashAfterMs);
    ActivityHistory history;
    // Declared after the history, so it is destroyed first, while the history it was given still
    // exists.
    ProcessRegistry registry(nullptr, &history);
    auto *run = new ProcessRun(CommandLine{HARBRIX_FAKE_SERVER, {}});
    // As a child of the registry, the run is deleted together with it.
    run->setParent(&registry);
    run->start();
    const std::string installDir = dir.path().toStdString();
    registry.add(run, ProcessRegistry::Kind::Server, installDir);
    const ServerOwner *owner = registry.ownerOf(installDir);
    ASSERT_NE(owner, nullptr);
    // No events have been processed since the start, so nothing the server wrote can have moved
    // the state on yet.
    EXPECT_EQ(owner->state(), ServerState::Starting);

    // Processes events until the owner has the given state, and gives up after 10 seconds.
    const auto reached = [owner](ServerState state) {
        return QTest::qWaitFor([owner, state] { return owner->state() == state; }, 10000);
    };
    switch (GetParam().ending) {
    case Ending::CrashBeforeReady:
    case Ending::CrashWhenReady:
        break;
    case Ending::ForcedEnd:
        ASSERT_TRUE(reached(ServerState::Ready));
        run->endByForce();
        break;
    case Ending::SafeStop:
        ASSERT_TRUE(reached(ServerState::Ready));
        ServerStop::Limits limits;
        // How long the stop waits for the log to confirm the save.
        limits.saveLogged = 5s;
        // 1 is the id of the only run added to this new registry.
        ASSERT_NE(registry.stopServer(1, limits), nullptr);
        break;
    }
    QSignalSpy ended(run, &ProcessRun::ended);
    // The run may have ended before the spy was connected, and wait() sees only later signals, so
    // the state is checked first.
    ASSERT_TRUE(run->state() == ProcessRun::State::Ended || ended.wait(10000));

    QStringList states;
    for (const ActivityHistory::Event &event : history.of(installDir))
        states.append(event.what);
    // The full list is compared, so a state that was skipped, repeated or out of order fails, not
    // only a wrong last one.
    EXPECT_EQ(states, GetParam().states);
    EXPECT_TRUE(owner->reason().contains(QLatin1String(GetParam().lastReason))) << owner->reason().toStdString();
    // The history lists the newest event first, so front() is the final state and has to carry the
    // reason that the owner gives.
    EXPECT_EQ(history.of(installDir).front().reason, owner->reason());
    // Only the crash rows set this value, and only there does the log end with the fatal error.
    if (GetParam().crashAfterMs) {
        ASSERT_FALSE(owner->lastLogLines().isEmpty());
        EXPECT_TRUE(owner->lastLogLines().last().endsWith(QStringLiteral("Fatal error!")));
    }
}

// In CrashWhenReady the server is ready after 100 ms and crashes after 1500 ms, which leaves time
// to see it ready in between. CrashBeforeReady sets no ready time, so its crash at 300 ms comes
// while the server is still starting.
INSTANTIATE_TEST_SUITE_P(Runs, ServerLifecycle,
                         ::testing::Values(LifecycleCase{"CrashBeforeReady", nullptr, "300", Ending::CrashBeforeReady,
                                                         QStringList{"Crashed", "Starting"},
                                                         "It ended before it was ready (exit code 3)"},
                                           LifecycleCase{"CrashWhenReady", "100", "1500", Ending::CrashWhenReady,
                                                         QStringList{"Crashed", "Ready", "Starting"},
                                                         "It ended without being asked to (exit code 3)"},
                                           LifecycleCase{"ForcedEnd", "100", nullptr, Ending::ForcedEnd,
                                                         QStringList{"Stopped", "Ready", "Starting"}, "Ended by force"},
                                           LifecycleCase{"SafeStop", "100", nullptr, Ending::SafeStop,
                                                         QStringList{"Stopped", "Stopping", "Ready", "Starting"},
                                                         "Stopped by a safe stop (exit code 0)"}),
                         [](const auto &info) { return std::string(info.param.name); });

// The server becomes ready while the stop is under way. When the stop then fails, the owner must
// not fall back to Starting, the state it had when the stop began.
TEST_F(FakeServerFolder, AServerThatBecameReadyDuringAFailedStopIsReady)
{
    qputenv("FAKE_SERVER_READY_AFTER_MS", "300");
    qputenv("FAKE_SERVER_SAVE_UNLOGGED", "1");
    ProcessRegistry registry;
    auto *run = new ProcessRun(CommandLine{HARBRIX_FAKE_SERVER, {}});
    run->setParent(&registry);
    QByteArray output;
    QObject::connect(run, &ProcessRun::outputArrived, run, [&output](const QByteArray &chunk) { output += chunk; });
    run->start();
    const std::string installDir = dir.path().toStdString();
    const int id = registry.add(run, ProcessRegistry::Kind::Server, installDir);
    // Stopped once its remote console listens, before its log says it is ready.
    ASSERT_TRUE(QTest::qWaitFor([&output] { return output.contains("listening"); }, 10000));
    ASSERT_EQ(registry.ownerOf(installDir)->state(), ServerState::Starting);
    ServerStop::Limits limits;
    // Longer than the 300 ms the server needs to become ready, so its ready line arrives while the
    // stop still waits for the save's line, which never comes.
    limits.saveLogged = 1500ms;
    ServerStop *stop = registry.stopServer(id, limits);
    ASSERT_NE(stop, nullptr);
    QSignalSpy finished(stop, &ServerStop::finished);
    ASSERT_TRUE(finished.wait(20000));

    const auto &end = caughtResult<ServerStop::End>(finished[0][0]);
    ASSERT_FALSE(end);
    EXPECT_EQ(end.failure().kind, ServerStop::Failure::SaveNotLogged);
    EXPECT_EQ(registry.ownerOf(installDir)->state(), ServerState::Ready);
    // A failed stop leaves the server running, so the test ends it itself.
    run->endByForce();
    QSignalSpy ended(run, &ProcessRun::ended);
    EXPECT_TRUE(run->state() == ProcessRun::State::Ended || ended.wait(10000));
}

// A server that crashes soon after each start, started again by its owner.
class CrashRestart : public FakeServerFolder {
protected:
    // The base's setup runs first. The crash time, the clock and the limits must all be in place
    // before launch() starts the first run.
    void SetUp() override
    {
        FakeServerFolder::SetUp();
        qputenv("FAKE_SERVER_CRASH_AFTER_MS", "100");
        registry.setClock(clock);
        // At most 3 restarts within 30 minutes, each after a wait of 50 ms.
        registry.owner(installDir()).setRestartLimits({3, 30min, 50ms});
    }

    std::string installDir() const { return dir.path().toStdString(); }

    // Used for the first start and for each restart, so runsStarted counts both: one launch with
    // three restarts makes 4.
    ProcessRun *startServer()
    {
        auto *run = new ProcessRun(CommandLine{HARBRIX_FAKE_SERVER, {}});
        run->setParent(&registry);
        run->start();
        ++runsStarted;
        return run;
    }

    // The first run is started here, and the owner calls relaunch.start for each restart. Without
    // limits of its own, a launch goes by those set on the owner.
    void launch(std::optional<CrashRestartLimits> limits = std::nullopt)
    {
        ProcessRegistry::ServerLaunch relaunch;
        relaunch.crashRestartLimits = limits;
        relaunch.start = [this] { return startServer(); };
        relaunch.startedWith = QStringLiteral("TheIsland_WP");
        relaunch.restartAfterCrash = true;
        registry.addServer(startServer(), installDir(), relaunch);
    }

    // Waits until the server has crashed and stays down.
    bool staysDown()
    {
        // The state alone doesn't tell whether a restart is still to come; the reason does, so
        // both are checked.
        const ServerOwner &owner = registry.owner(installDir());
        return QTest::qWaitFor(
            [&] { return owner.state() == ServerState::Crashed && owner.reason().contains("stays down"); }, 20000);
    }

    qsizetype eventsNamed(const QString &what) const
    {
        qsizetype count = 0;
        for (const ActivityHistory::Event &event : history.of(installDir()))
            count += event.what == what ? 1 : 0;
        return count;
    }

    // The restart window is measured on this clock, so a test can let 30 minutes pass without
    // waiting. The clock and the history come before the registry because members are destroyed in
    // reverse order, and the registry uses both.
    ManualClock clock{Clock::TimePoint() + 1000h};
    ActivityHistory history;
    ProcessRegistry registry{nullptr, &history};
    int runsStarted = 0;
};

TEST_F(CrashRestart, StartsACrashedServerAgainAtMostThreeTimesWithinTheWindow)
{
    launch();
    ASSERT_TRUE(staysDown()) << registry.owner(installDir()).reason().toStdString();
    // The first start and three restarts.
    EXPECT_EQ(runsStarted, 4);
    EXPECT_EQ(eventsNamed(QStringLiteral("Waiting to restart")), 3);
    EXPECT_TRUE(registry.owner(installDir())
                    .reason()
                    .contains(QStringLiteral("It was restarted 3 times within 30 minutes, so it stays down.")));

    // Once the window has passed, crashes are followed by restarts again.
    clock.advance(31min);
    launch();
    ASSERT_TRUE(staysDown());
    // The 4 runs from before, the new launch and three more restarts. Had the earlier restarts
    // still counted, the server would have stayed down after its first crash here.
    EXPECT_EQ(runsStarted, 8);
}

// The launch's limit of 1 takes the place of the 3 from SetUp, which gives one start and one
// restart. The reason then says "once" and not "1 times".
TEST_F(CrashRestart, TheLaunchSetsHowOftenACrashedServerIsStartedAgain)
{
    launch(CrashRestartLimits{1, 30min, 50ms});
    ASSERT_TRUE(staysDown()) << registry.owner(installDir()).reason().toStdString();
    EXPECT_EQ(runsStarted, 2);
    EXPECT_TRUE(registry.owner(installDir())
                    .reason()
                    .contains(QStringLiteral("restarted once within 30 minutes, so it stays down.")));
}

TEST_F(CrashRestart, ACancelledRestartLeavesTheServerDown)
{
    // With the 50 ms from SetUp the restart could come before the test cancels it; 10 seconds
    // leave room for that.
    registry.owner(installDir()).setRestartLimits({3, 30min, 10s});
    launch();
    ServerOwner &owner = registry.owner(installDir());
    ASSERT_TRUE(QTest::qWaitFor([&] { return owner.state() == ServerState::WaitingToRestart; }, 10000));
    EXPECT_TRUE(owner.reason().contains(QStringLiteral("It is started again in 10 seconds.")));

    owner.cancelRestart();
    // Checked without waiting, so cancelRestart() has to change the state before it returns.
    EXPECT_EQ(owner.state(), ServerState::Stopped);
    EXPECT_EQ(runsStarted, 1);
}

TEST(ActivityHistory, KeepsTheNewestEventsOfEachServerAcrossRuns)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("activity-history.json"));
    const QDateTime start(QDate(2026, 12, 14), QTime(4, 0));
    {
        // This history goes at the end of the block, so the second one can know the events only
        // from the file.
        ActivityHistory history(file);
        // Five more than are kept, each with its number as the reason. Numbers 0 to 4 drop out,
        // which leaves "5" as the oldest.
        for (int i = 0; i < ActivityHistory::kKeptPerServer + 5; ++i)
            history.record("C:\\ark\\one", QStringLiteral("Started"), QString::number(i), start.addSecs(i));
        // The limit counts for each server by itself, so this single event must survive the many
        // of the other one.
        history.record("C:\\ark\\two", QStringLiteral("Crashed"), QStringLiteral("exit code 3"), start);
        EXPECT_TRUE(history.writeFailure().isEmpty());
    }
    const ActivityHistory reread(file);
    // The same folder however it is spelled.
    const QList<ActivityHistory::Event> one = reread.of("c:/ARK/one/");
    ASSERT_EQ(one.size(), ActivityHistory::kKeptPerServer);
    EXPECT_EQ(one.front(),
              (ActivityHistory::Event{start.addSecs(ActivityHistory::kKeptPerServer + 4), QStringLiteral("Started"),
                                      QString::number(ActivityHistory::kKeptPerServer + 4)}));
    EXPECT_EQ(one.back().reason, QStringLiteral("5"));
    EXPECT_EQ(reread.of("C:\\ark\\two"),
              (QList<ActivityHistory::Event>{{start, QStringLiteral("Crashed"), QStringLiteral("exit code 3")}}));
}

TEST(ActivityHistory, AFileThatIsNotOursStartsAnEmptyHistory)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("activity-history.json"));
    QFile broken(file);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // Valid JSON up to the point where it breaks off, like a file that was only partly written.
    broken.write("{\"servers\": [ {\"installDir\": ");
    broken.close();
    ActivityHistory history(file);
    EXPECT_TRUE(history.of("C:\\ark").isEmpty());
    history.record("C:\\ark", QStringLiteral("Started"), {}, QDateTime(QDate(2026, 12, 14), QTime(4, 0)));
    // A new history reads the event back, so recording has replaced the broken text with a
    // readable file.
    EXPECT_EQ(ActivityHistory(file).of("C:\\ark").size(), 1);
}

}  // namespace
