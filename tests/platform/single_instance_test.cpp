// One Harbrix per user, with the real guard: two in this process, and one held
// by a process that is killed, as a crashed Harbrix leaves it.
#include "platform/single_instance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Outcome = SingleInstance::Outcome;

class SingleInstanceGuard : public ::testing::Test {
protected:
    QString folder() const { return m_dir.path() + QStringLiteral("/Harbrix"); }

    // A later instance asks the one that holds the guard to come forward;
    // whether that one took the request.
    static bool askToComeForward(SingleInstance &later)
    {
        QSignalSpy ended(&later, &SingleInstance::forwardAskEnded);
        later.askFirstToComeForward();
        if (!ended.wait(10000))
            return false;
        return ended.count() == 1 && ended.at(0).at(0).toBool();
    }

private:
    QTemporaryDir m_dir;
};

TEST_F(SingleInstanceGuard, RefusesASecondInstanceAndBringsTheFirstForward)
{
    SingleInstance first(folder());
    ASSERT_EQ(first.acquire(), Outcome::First) << first.failure().toStdString();
    EXPECT_TRUE(first.failure().isEmpty()) << first.failure().toStdString();
    QSignalSpy comeForward(&first, &SingleInstance::comeForwardAsked);

    SingleInstance second(folder());
    ASSERT_EQ(second.acquire(), Outcome::AnotherRuns);
    EXPECT_TRUE(askToComeForward(second));
    EXPECT_EQ(comeForward.count(), 1);
}

// The first one takes its lock before its window shows and listens only once
// the window is up: a start in between is refused, and still reaches it.
TEST_F(SingleInstanceGuard, ALaterStartThatAsksBeforeTheFirstListensReachesItOnceItDoes)
{
    SingleInstance first(folder());
    ASSERT_EQ(first.takeLock(), Outcome::First) << first.failure().toStdString();
    QSignalSpy comeForward(&first, &SingleInstance::comeForwardAsked);

    SingleInstance second(folder());
    ASSERT_EQ(second.takeLock(), Outcome::AnotherRuns);
    QSignalSpy ended(&second, &SingleInstance::forwardAskEnded);
    second.askFirstToComeForward();
    // Its first call finds nobody listening, and is told so on the event loop.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    ASSERT_EQ(ended.count(), 0);

    first.listen();
    ASSERT_TRUE(ended.wait(10000));
    EXPECT_TRUE(ended.at(0).at(0).toBool());
    EXPECT_EQ(comeForward.count(), 1);
}

TEST_F(SingleInstanceGuard, AnotherFolderIsAnotherUsersAndNotRefused)
{
    SingleInstance mine(folder());
    ASSERT_EQ(mine.acquire(), Outcome::First);
    QTemporaryDir otherHome;
    SingleInstance theirs(otherHome.path() + QStringLiteral("/Harbrix"));
    EXPECT_EQ(theirs.acquire(), Outcome::First);
    EXPECT_NE(SingleInstance::serverNameFor(folder()), SingleInstance::serverNameFor(otherHome.path()));
}

TEST_F(SingleInstanceGuard, IsFreeOnceTheFirstHasEnded)
{
    {
        SingleInstance first(folder());
        ASSERT_EQ(first.acquire(), Outcome::First);
    }
    SingleInstance next(folder());
    EXPECT_EQ(next.acquire(), Outcome::First);
}

TEST_F(SingleInstanceGuard, AskingWhereNobodyListensEndsUntaken)
{
    SingleInstance lonely(folder());
    QSignalSpy ended(&lonely, &SingleInstance::forwardAskEnded);
    lonely.askFirstToComeForward(std::chrono::seconds(5));
    ASSERT_TRUE(ended.wait(10000));
    EXPECT_FALSE(ended.at(0).at(0).toBool());
}

TEST_F(SingleInstanceGuard, ACallerThatSaysSomethingElseBringsNothingForward)
{
    SingleInstance first(folder());
    ASSERT_EQ(first.acquire(), Outcome::First);
    QSignalSpy comeForward(&first, &SingleInstance::comeForwardAsked);
    QLocalSocket stranger;
    QSignalSpy connected(&stranger, &QLocalSocket::connected);
    stranger.connectToServer(SingleInstance::serverNameFor(folder()));
    ASSERT_TRUE(connected.count() == 1 || connected.wait(5000));
    stranger.write("hello there, friend\n");
    QSignalSpy closed(&stranger, &QLocalSocket::disconnected);
    ASSERT_TRUE(closed.wait(10000));
    EXPECT_EQ(comeForward.count(), 0);
}

TEST_F(SingleInstanceGuard, TakesOverTheGuardOfAnInstanceThatWasKilled)
{
    QProcess holder;
    QSignalSpy said(&holder, &QProcess::readyReadStandardOutput);
    holder.start(QStringLiteral(HARBRIX_INSTANCE_HOLDER), {folder()});
    ASSERT_TRUE(said.wait(20000)) << holder.errorString().toStdString();
    ASSERT_EQ(holder.readAllStandardOutput().trimmed(), "first");

    // While it runs it is the first, in another process.
    SingleInstance whileItRuns(folder());
    ASSERT_EQ(whileItRuns.acquire(), Outcome::AnotherRuns);
    EXPECT_TRUE(askToComeForward(whileItRuns));

    QSignalSpy ended(&holder, &QProcess::finished);
    holder.kill();
    ASSERT_TRUE(ended.wait(10000));
    // It left its lock (and on Linux its listening socket) behind.
    ASSERT_TRUE(QFile::exists(QDir(folder()).filePath(QStringLiteral("harbrix.lock"))));

    SingleInstance after(folder());
    ASSERT_EQ(after.acquire(), Outcome::First) << after.failure().toStdString();
    EXPECT_TRUE(after.failure().isEmpty()) << after.failure().toStdString();
    QSignalSpy comeForward(&after, &SingleInstance::comeForwardAsked);
    SingleInstance later(folder());
    ASSERT_EQ(later.acquire(), Outcome::AnotherRuns);
    EXPECT_TRUE(askToComeForward(later));
    EXPECT_EQ(comeForward.count(), 1);
}

}  // namespace
