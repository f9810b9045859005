// Following a server that the application did not start: a copy of the fake
// server started detached, as one left running when the application last quit.
#include "server/activity_history.h"
#include "server/process_registry.h"
#include "server/process_run.h"
#include "server/server_owner.h"
#include "support/detached_fake_server.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using namespace std::chrono_literals;

bool holds(const std::vector<qint64> &ids, qint64 id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

class AdoptedRun : public DetachedFakeServer {
protected:
    std::unique_ptr<ProcessRun> adopt() const
    {
        return ProcessRun::adopt(processId, CommandLine{executable().toStdString(), {}});
    }

    QStringList statesOf(const ActivityHistory &history) const
    {
        QStringList states;
        for (const ActivityHistory::Event &event : history.of(installDir()))
            states.append(event.what);
        return states;
    }
};

TEST_F(AdoptedRun, RunsAtOnceWithTheProcessAndItsStartTime)
{
    const QDateTime beforeStart = QDateTime::currentDateTime();
    ASSERT_TRUE(startDetached());
    const std::unique_ptr<ProcessRun> run = adopt();
    ASSERT_TRUE(run);
    EXPECT_TRUE(run->isAdopted());
    EXPECT_EQ(run->state(), ProcessRun::State::Running);
    EXPECT_TRUE(holds(run->processIds(), processId));
    // The system's time of the start, not the time it was found; the system
    // may round its boot time down to a second.
    EXPECT_GE(run->startedAt(), beforeStart.addSecs(-2));
    EXPECT_LE(run->startedAt(), QDateTime::currentDateTime());
    EXPECT_FALSE(run->interrupt());
    EXPECT_TRUE(run->howItEnded().isEmpty());
}

TEST_F(AdoptedRun, ASafeStopEndsItOnceAndItsOwnerSaysSo)
{
    ASSERT_TRUE(startDetached());
    ActivityHistory history;
    ProcessRegistry registry(nullptr, &history);
    std::unique_ptr<ProcessRun> adopted = adopt();
    ASSERT_TRUE(adopted);
    ProcessRun *run = adopted.release();
    run->setParent(&registry);
    QSignalSpy ended(run, &ProcessRun::ended);
    const int id = registry.add(run, ProcessRegistry::Kind::Server, installDir());
    const ServerOwner *owner = registry.ownerOf(installDir());
    ASSERT_TRUE(owner);
    // Its log, written since it started, already says that it takes players.
    ASSERT_TRUE(QTest::qWaitFor([owner] { return owner->state() == ServerState::Ready; }, 10000))
        << owner->reason().toStdString();

    ServerStop::Limits limits;
    limits.saveLogged = 5s;
    ASSERT_NE(registry.stopServer(id, limits), nullptr);
    ASSERT_TRUE(ended.wait(20000));
    EXPECT_EQ(commandsReceived(), (QStringList{"SaveWorld", "DoExit"}));
    EXPECT_FALSE(processRuns(processId));
    EXPECT_EQ(run->state(), ProcessRun::State::Ended);
    EXPECT_EQ(run->howItEnded(), QStringLiteral("exit code unknown"));
    EXPECT_TRUE(run->processIds().empty());
    EXPECT_EQ(statesOf(history), (QStringList{"Stopped", "Stopping", "Ready", "Starting"}));
    EXPECT_EQ(history.of(installDir()).back().reason, QStringLiteral("It was running when Harbrix started."));
    EXPECT_EQ(owner->reason(), QStringLiteral("Stopped by a safe stop (exit code unknown)."));
    // Once only, however long the loop goes on.
    QTest::qWait(0);
    EXPECT_FALSE(ended.wait(1200));
    EXPECT_EQ(ended.count(), 1);
}

TEST_F(AdoptedRun, ALogLeftFromAnEarlierRunIsNotTakenForThisOne)
{
    // The last run's log said it was ready; this run has not written its own yet.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(logFile()).absolutePath()));
    QFile log(logFile());
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.write("[2026.01.01-00.00.00:000][  0]Server has completed startup and is now advertising for join.\n");
    ASSERT_TRUE(log.flush());
    ASSERT_TRUE(log.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    log.close();
    ASSERT_TRUE(startDetached(false));

    ProcessRegistry registry;
    std::unique_ptr<ProcessRun> run = adopt();
    ASSERT_TRUE(run);
    registry.add(run.get(), ProcessRegistry::Kind::Server, installDir());
    const ServerOwner *owner = registry.ownerOf(installDir());
    EXPECT_FALSE(QTest::qWaitFor([owner] { return owner->state() != ServerState::Starting; }, 1500))
        << owner->reason().toStdString();
}

TEST_F(AdoptedRun, DeletingTheRunLeavesTheProcessRunning)
{
    ASSERT_TRUE(startDetached());
    std::unique_ptr<ProcessRun> run = adopt();
    ASSERT_TRUE(run);
    run.reset();
    // Whatever the deleted run left queued has its turn.
    QTest::qWait(200);
    EXPECT_TRUE(processRuns(processId));
}

TEST_F(AdoptedRun, AForcedEndEndsTheProcess)
{
    ASSERT_TRUE(startDetached());
    const std::unique_ptr<ProcessRun> run = adopt();
    ASSERT_TRUE(run);
    QSignalSpy ended(run.get(), &ProcessRun::ended);
    run->endByForce();
    ASSERT_TRUE(ended.wait(10000));
    EXPECT_TRUE(run->wasEndedByForce());
    EXPECT_FALSE(processRuns(processId));
    EXPECT_EQ(ended.count(), 1);
}

TEST_F(AdoptedRun, AProcessThatHasEndedCannotBeAdopted)
{
    ASSERT_TRUE(startDetached(false));
    endProcess(processId);
    EXPECT_FALSE(adopt());
}

}  // namespace
