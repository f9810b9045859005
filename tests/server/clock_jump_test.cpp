// Scheduled restarts while the clock is set forward or back (a time server
// correcting it, a host setting it, a computer waking up), against the fake
// server on a clock the test sets: a restart the clock jumps past is skipped
// instead of run late without its warnings, the next one is as usual, and one
// that has run does not run again when the clock is set back across it. Also
// the system's clock itself, on a time source the test sets.
#include "server/activity_history.h"
#include "server/process_registry.h"
#include "server/process_run.h"
#include "server/server_owner.h"
#include "support/manual_clock.h"
#include "support/scheduled_fake_server.h"

#include <QTest>

namespace {

using namespace std::chrono_literals;

const QString kWarned = QStringLiteral("ServerChat The server restarts in %1. The world is saved first.");

class ClockJumpTest : public ScheduledFakeServer {
protected:
    void SetUp() override
    {
        ScheduledFakeServer::SetUp();
        setPlayersOnline({QStringLiteral("Alice,0002aaaa")});
    }

    void launch(RestartTimes times)
    {
        ProcessRegistry::ServerLaunch launch;
        launch.start = [this] { return startServer(); };
        launch.restartTimes = std::move(times);
        registry.addServer(startServer(), installDir(), std::move(launch));
        ASSERT_TRUE(ready());
    }

    bool ready()
    {
        return QTest::qWaitFor([this] { return owner().state() == ServerState::Ready; }, 10000);
    }

    // Waits until the fake server has received `command`.
    bool received(const QString &command)
    {
        return QTest::qWaitFor([&] { return commandsReceived().contains(command); }, 10000);
    }

    // Moves the clock on to `time`, as it runs, and waits for the warning `minutes` before a restart.
    bool warnedAt(Clock::TimePoint time, const QString &minutes)
    {
        clock.advanceTo(time);
        return received(kWarned.arg(minutes));
    }

    // How many restarts were planned: each says so in the history as it begins.
    int restartsPlanned() const
    {
        int count = 0;
        for (const ActivityHistory::Event &event : history.of(installDir()))
            count += event.reason.contains(QLatin1String("the players are warned, the world is saved"));
        return count;
    }

    int restarts() const
    {
        int count = 0;
        for (const ActivityHistory::Event &event : history.of(installDir()))
            count += event.what == QLatin1String("Starting") && event.reason.contains(QLatin1String("restart at"));
        return count;
    }
};

// The clock is set forward by an hour across both 04:00 and 04:30.
struct ForwardCase {
    const char *name;
    // Whether the first warning of 04:00 was given before the jump.
    bool warnedBefore;
    Clock::TimePoint from;
    Clock::TimePoint to;
};

void PrintTo(const ForwardCase &row, std::ostream *out) { *out << row.name; }

class ClockSetForward : public ClockJumpTest, public ::testing::WithParamInterface<ForwardCase> {};

TEST_P(ClockSetForward, SkipsTheRestartsItPassedAndPlansTheNextOneAsUsual)
{
    launch({4 * 60, 4 * 60 + 30});
    if (GetParam().warnedBefore) {
        ASSERT_TRUE(warnedAt(localTime(3, 45), QStringLiteral("15 minutes")));
    }
    clock.advanceTo(GetParam().from);
    clock.setNow(GetParam().to);
    ASSERT_TRUE(QTest::qWaitFor([this] { return owner().notice().contains(QStringLiteral("was skipped")); }, 10000))
        << owner().notice().toStdString();

    // Nothing runs late: no restart is planned after the jump, and none stops the server.
    clock.advance(1min);
    EXPECT_EQ(restartsPlanned(), GetParam().warnedBefore ? 1 : 0);
    EXPECT_FALSE(commandsReceived().contains(QStringLiteral("SaveWorld")));
    EXPECT_EQ(commandsReceived().filter(QStringLiteral("ServerChat")).size(), GetParam().warnedBefore ? 1 : 0);
    EXPECT_EQ(runs.size(), 1);
    EXPECT_EQ(owner().state(), ServerState::Ready);
    // The next restart is tomorrow's at 04:00, warned from 03:45 as usual.
    EXPECT_EQ(clock.nextWait(), localTime(3, 45) + 24h);
}

INSTANTIATE_TEST_SUITE_P(Restarts, ClockSetForward,
                         ::testing::Values(ForwardCase{"BeforeTheWarnings", false, localTime(3, 40), localTime(4, 40)},
                                           ForwardCase{"DuringTheWarnings", true, localTime(3, 50), localTime(4, 50)}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ClockJumpTest, ARestartTimeStillAheadAfterAJumpIsWarnedWithWhatIsLeft)
{
    launch({4 * 60, 4 * 60 + 30});
    clock.setNow(localTime(4, 20));
    ASSERT_TRUE(received(kWarned.arg(QStringLiteral("10 minutes"))));
    ASSERT_TRUE(warnedAt(localTime(4, 25), QStringLiteral("5 minutes")));
    ASSERT_TRUE(warnedAt(localTime(4, 29), QStringLiteral("1 minute")));
    EXPECT_FALSE(commandsReceived().contains(QStringLiteral("SaveWorld")));
    clock.advanceTo(localTime(4, 30));
    ASSERT_TRUE(received(QStringLiteral("DoExit")));
    ASSERT_TRUE(QTest::qWaitFor([this] { return runs.size() == 2 && restarts() == 1; }, 10000));
    EXPECT_EQ(commandsReceived().filter(QStringLiteral("ServerChat")).size(), 3);
}

TEST_F(ClockJumpTest, ARestartDoesNotRunAgainWhenTheClockIsSetBackAcrossIt)
{
    launch({4 * 60});
    ASSERT_TRUE(warnedAt(localTime(3, 45), QStringLiteral("15 minutes")));
    ASSERT_TRUE(warnedAt(localTime(3, 55), QStringLiteral("5 minutes")));
    ASSERT_TRUE(warnedAt(localTime(3, 59), QStringLiteral("1 minute")));
    clock.advanceTo(localTime(4, 0));
    ASSERT_TRUE(QTest::qWaitFor([this] { return runs.size() == 2 && restarts() == 1; }, 10000));
    ASSERT_TRUE(ready());

    clock.setNow(localTime(3, 1));
    clock.advanceTo(localTime(4, 30));
    EXPECT_EQ(restartsPlanned(), 1);
    EXPECT_EQ(commandsReceived().filter(QStringLiteral("ServerChat")).size(), 3);
    EXPECT_EQ(commandsReceived().filter(QStringLiteral("DoExit")).size(), 1);
    EXPECT_EQ(runs.size(), 2);
    EXPECT_EQ(restarts(), 1);
    EXPECT_EQ(clock.nextWait(), localTime(3, 45) + 24h);
}

// The system's clock, on a time source the test sets and checking its waits
// every few milliseconds instead of every minute.
class CheckingClockTest : public ::testing::Test {
protected:
    // Whether a wait's calls come to more than `expected` while the clock looks at it some twenty times.
    static bool callsExceedWhileChecked(const int &calls, int expected)
    {
        return QTest::qWaitFor([&] { return calls > expected; }, 100);
    }

    Clock::TimePoint time = localTime(3, 0);
    CheckingClock clock{[this] { return time; }, 5ms};
    QObject context;
};

TEST_F(CheckingClockTest, AWaitComesDueOnceWhenTheClockIsSetForwardPastItAndNotAgainWhenItIsSetBack)
{
    int calls = 0;
    clock.callAt(localTime(4, 0), &context, [&calls] { ++calls; });
    EXPECT_FALSE(callsExceedWhileChecked(calls, 0));

    time = localTime(4, 1);
    ASSERT_TRUE(QTest::qWaitFor([&calls] { return calls == 1; }, 5000));
    time = localTime(3, 1);
    EXPECT_FALSE(callsExceedWhileChecked(calls, 1));
    time = localTime(4, 2);
    EXPECT_FALSE(callsExceedWhileChecked(calls, 1));
}

TEST_F(CheckingClockTest, AWaitFollowsTheClockWhenItIsSetBackBeforeItCame)
{
    int calls = 0;
    clock.callAt(localTime(4, 0), &context, [&calls] { ++calls; });
    time = localTime(2, 0);
    EXPECT_FALSE(callsExceedWhileChecked(calls, 0));
    time = localTime(3, 59);
    EXPECT_FALSE(callsExceedWhileChecked(calls, 0));
    time = localTime(4, 0);
    ASSERT_TRUE(QTest::qWaitFor([&calls] { return calls == 1; }, 5000));
}

TEST_F(CheckingClockTest, AWaitWhoseContextIsGoneNeverComes)
{
    int calls = 0;
    auto *gone = new QObject;
    clock.callAt(localTime(3, 10), gone, [&calls] { ++calls; });
    delete gone;
    time = localTime(3, 11);
    EXPECT_FALSE(callsExceedWhileChecked(calls, 0));
}

}  // namespace
