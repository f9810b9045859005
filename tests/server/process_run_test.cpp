#include "server/process_registry.h"
#include "server/process_run.h"

#include "support/fake_child_control.h"
#include "support/manual_clock.h"
#include "support/thread_wake_ups.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class ProcessRunTest : public ::testing::Test {
protected:
    QString executable() const { return child.directory() + QStringLiteral("/bin/child"); }

    FakeChild child;
};

// Follows one entry through both states: running with a start time, then ended with an outcome and
// an end time. The entry stays in the registry after the end, while the lookup by folder no longer
// finds the run.
TEST_F(ProcessRunTest, RegistryFollowsARunFromItsStartToHowItEnded)
{
    FakeChild::installAt(executable());
    child.setExitCode(3);
    ProcessRegistry registry;
    ProcessRun run({executable().toStdString(), {}});
    QSignalSpy ended(&run, &ProcessRun::ended);
    run.start();
    const int id = registry.add(&run, ProcessRegistry::Kind::Server, "C:\\ARK");

    EXPECT_TRUE(registry.entry(id)->running);
    EXPECT_TRUE(registry.entry(id)->startedAt.isValid());
    // Folders match despite different case, slashes and a trailing slash: "c:/ark/" finds
    // "C:\\ARK".
    EXPECT_EQ(registry.serverRunningIn("c:/ark/"), &run);
    ASSERT_TRUE(ended.wait(10000));

    const ProcessRegistry::Entry &entry = *registry.entry(id);
    EXPECT_FALSE(entry.running);
    EXPECT_EQ(entry.outcome, QStringLiteral("exit code 3"));
    EXPECT_TRUE(entry.endedAt.isValid());
    EXPECT_FALSE(registry.hasRunning());
    EXPECT_EQ(registry.serverRunningIn("C:\\ARK"), nullptr);
}

struct StampCase {
    const char *name;
    bool installed;
    ProcessRun::State end;
};

void PrintTo(const StampCase &row, std::ostream *out) { *out << row.name; }

class ProcessRunStamps : public ProcessRunTest, public ::testing::WithParamInterface<StampCase> {};

// What the status area and the history show comes from the clock the run is
// handed, whether the run ends or cannot be started.
TEST_P(ProcessRunStamps, AreTheTimesOfTheClockItIsHanded)
{
    if (GetParam().installed)
        FakeChild::installAt(executable());
    const QDateTime start(QDate(2026, 12, 14), QTime(4, 0));
    ManualClock clock{Clock::TimePoint(std::chrono::milliseconds(start.toMSecsSinceEpoch()))};
    ProcessRun run({executable().toStdString(), {}}, ProcessOutput::Pipe, clock);
    QSignalSpy ended(&run, &ProcessRun::ended);

    run.start();
    // Windows says at once that a program cannot be started; Linux says so from the event loop.
    const bool endedAtOnce = run.state() == ProcessRun::State::FailedToStart;
    clock.advance(std::chrono::minutes(90));
    ASSERT_TRUE(run.state() == ProcessRun::State::FailedToStart || ended.wait(10000));

    EXPECT_EQ(run.state(), GetParam().end);
    EXPECT_EQ(run.startedAt(), start);
    EXPECT_EQ(run.endedAt(), endedAtOnce ? start : start.addSecs(90 * 60));
}

INSTANTIATE_TEST_SUITE_P(Runs, ProcessRunStamps,
                         ::testing::Values(StampCase{"Ended", true, ProcessRun::State::Ended},
                                           StampCase{"FailedToStart", false, ProcessRun::State::FailedToStart}),
                         [](const auto &info) { return std::string(info.param.name); });

// A server that crashes again and again for weeks must not grow the list
// without end: the oldest ended runs are forgotten, the newest kept.
TEST_F(ProcessRunTest, RegistryForgetsTheOldestEndedRunsPastItsBound)
{
    FakeChild::installAt(executable());
    ProcessRegistry registry;
    const qsizetype runs = ProcessRegistry::kKeptEndedRuns + 5;
    int firstId = 0;
    int lastId = 0;
    for (qsizetype i = 0; i < runs; ++i) {
        auto *run = new ProcessRun({executable().toStdString(), {}}, ProcessOutput::Pipe);
        run->setParent(&registry);
        QSignalSpy ended(run, &ProcessRun::ended);
        run->start();
        lastId = registry.add(run, ProcessRegistry::Kind::SteamCmd, "C:\\ARK");
        firstId = firstId ? firstId : lastId;
        ASSERT_TRUE(ended.wait(10000));
    }

    EXPECT_EQ(registry.entries().size(), ProcessRegistry::kKeptEndedRuns + 1);
    EXPECT_EQ(registry.entry(firstId), nullptr);
    ASSERT_NE(registry.entry(lastId), nullptr);
    EXPECT_FALSE(registry.entry(lastId)->running);
}

TEST_F(ProcessRunTest, AForcedEndEndsTheWholeTreeAndSaysHow)
{
    FakeChild::installAt(executable());
    // The grandchild prints for a long time after the child has gone.
    child.setGrandchildLines(100000);
    ProcessRun run({executable().toStdString(), {}});
    QSignalSpy ended(&run, &ProcessRun::ended);
    QByteArray output;
    QObject::connect(&run, &ProcessRun::outputArrived, &run, [&output](const QByteArray &chunk) { output += chunk; });
    run.start();
    ASSERT_TRUE(QTest::qWaitFor([&output] { return output.contains("grandchild line 2"); }, 30000));
    EXPECT_TRUE(run.isRunning());

    run.endByForce();
    ASSERT_TRUE(ended.wait(10000));
    EXPECT_EQ(run.state(), ProcessRun::State::Ended);
}

#if defined(Q_OS_LINUX)
// A launcher that starts the game and exits: the run goes on while the game
// runs with its output closed, and ends as soon as the game ends. Waiting for
// that end wakes the application for nothing meanwhile.
TEST_F(ProcessRunTest, ARunWhoseFirstProcessLeftAnotherRunningEndsWhenThatOneEnds)
{
    FakeChild::installAt(executable());
    child.setSilentGrandchild();
    ProcessRun run({executable().toStdString(), {}});
    QSignalSpy ended(&run, &ProcessRun::ended);
    run.start();
    // The child has exited and been reaped, the game's output is closed.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const qint64 game = child.silentGrandchildProcessId();
            return game > 0 && run.processIds() == std::vector<qint64>{game};
        },
        10000));

    const long wakeUps = wakeUpsWhileTheEventLoopRuns(std::chrono::seconds(2));
    EXPECT_TRUE(run.isRunning());
    ASSERT_GE(wakeUps, 0);
    // The child's end and its output's are a few; a look at the tree every 100 ms would be twenty.
    EXPECT_LE(wakeUps, 6);

    QElapsedTimer sinceTheGameEnded;
    child.stopSilentGrandchild();
    sinceTheGameEnded.start();
    ASSERT_TRUE(ended.wait(10000));
    EXPECT_LT(sinceTheGameEnded.elapsed(), 1500);
    EXPECT_EQ(run.state(), ProcessRun::State::Ended);
    EXPECT_EQ(run.howItEnded(), QStringLiteral("exit code 0"));
}

// A daemon leaves the process group (setsid) but still belongs to the run: it
// holds the run's output, and a forced end must reach it too.
TEST_F(ProcessRunTest, ADaemonThatLeftTheProcessGroupIsEndedWithTheTree)
{
    FakeChild::installAt(executable());
    child.setDaemon(false);
    ProcessRun run({executable().toStdString(), {}});
    QSignalSpy ended(&run, &ProcessRun::ended);
    QByteArray output;
    QObject::connect(&run, &ProcessRun::outputArrived, &run, [&output](const QByteArray &chunk) { output += chunk; });
    run.start();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return output.contains("daemon running") && child.daemonProcessId() > 0; }, 10000));
    const std::vector<qint64> processes = run.processIds();
    EXPECT_NE(std::find(processes.begin(), processes.end(), child.daemonProcessId()), processes.end());
    EXPECT_TRUE(run.isRunning());

    run.endByForce();
    ASSERT_TRUE(ended.wait(10000));
    EXPECT_EQ(run.state(), ProcessRun::State::Ended);
}
#endif

// A server's output goes into a pipe, not a terminal, but what it writes is
// shown and saved all the same: a clipboard write, a screen clear or an override
// must not reach the console as it was written.
TEST_F(ProcessRunTest, OutputThroughAPipeIsCleanedToo)
{
    FakeChild::installAt(executable());
    // Three things have to go: the clipboard sequence from ESC ] up to the BEL, the screen clear
    // ESC [2J, and the bytes E2 80 AE, which are U+202E, the right-to-left override. The plain
    // text around them stays, which leaves "log line gpj.exe".
    child.setOutput("log \x1b]52;c;ZXZpbA==\x07line\x1b[2J \xE2\x80\xAEgpj.exe\n");
    ProcessRun run({executable().toStdString(), {}}, ProcessOutput::Pipe);
    QSignalSpy ended(&run, &ProcessRun::ended);
    QByteArray output;
    QObject::connect(&run, &ProcessRun::outputArrived, &run, [&output](const QByteArray &chunk) { output += chunk; });
    run.start();
    ASSERT_TRUE(ended.wait(10000));
    EXPECT_EQ(output, QByteArray("log line gpj.exe\n"));
}

TEST_F(ProcessRunTest, AStartFailureEndsOnceWithTheReason)
{
    ProcessRun run({(child.directory() + QStringLiteral("/missing.exe")).toStdString(), {}});
    QSignalSpy ended(&run, &ProcessRun::ended);
    run.start();
    // Counting works whether the signal comes during start() or later; ended.wait() would miss one
    // that was already sent.
    ASSERT_TRUE(QTest::qWaitFor([&ended] { return ended.count() > 0; }, 10000));
    EXPECT_EQ(run.state(), ProcessRun::State::FailedToStart);
    EXPECT_TRUE(run.startError().contains(QStringLiteral("missing.exe")));
    // Gives a second signal 300 ms to turn up.
    EXPECT_FALSE(QTest::qWaitFor([&ended] { return ended.count() > 1; }, 300));
}

// The flag tells a crash from a normal exit, and the meaning of the number then depends on the
// platform: a hexadecimal code on Windows, a signal number elsewhere.
TEST(ExitDescription, SaysTheCodeOrTheCrash)
{
    EXPECT_EQ(describeExit(0, false), QStringLiteral("exit code 0"));
#if defined(Q_OS_WIN)
    EXPECT_EQ(describeExit(static_cast<int>(0xC0000005), true), QStringLiteral("crashed (code 0xc0000005)"));
#else
    EXPECT_EQ(describeExit(9, true), QStringLiteral("ended by signal 9"));
#endif
}

}  // namespace
