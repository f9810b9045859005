// Finding the processes that run a file, against a copy of the fake server
// started where the game's server lies.
#include "platform/running_images.h"

#include "support/detached_fake_server.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

bool holds(const std::vector<qint64> &ids, qint64 id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

using RunningImages = DetachedFakeServer;

TEST_F(RunningImages, FindsTheProcessThatRunsTheFileAndNoOther)
{
    ASSERT_TRUE(startDetached(false));
    EXPECT_EQ(processesRunning(executable()), std::vector<qint64>{processId});
    // The same file by a path that goes round about.
    EXPECT_EQ(
        processesRunning(dir.path() + QStringLiteral("/ShooterGame/Binaries/../Binaries/Win64/ArkAscendedServer.exe")),
        std::vector<qint64>{processId});
    // The original the copy was made from, and this test program, are other files.
    EXPECT_FALSE(holds(processesRunning(QStringLiteral(HARBRIX_FAKE_SERVER)), processId));
    // Other cases of this test program may run beside it.
    EXPECT_TRUE(holds(processesRunning(QCoreApplication::applicationFilePath()), QCoreApplication::applicationPid()));
}

TEST_F(RunningImages, FindsNothingForAFileThatDoesNotRun)
{
    EXPECT_TRUE(processesRunning(executable()).empty());
    EXPECT_TRUE(processesRunning(dir.path() + QStringLiteral("/missing.exe")).empty());
    EXPECT_TRUE(processesRunning(QString()).empty());
}

TEST_F(RunningImages, FindsNothingOnceTheProcessHasEnded)
{
    ASSERT_TRUE(startDetached(false));
    endProcess(processId);
    EXPECT_TRUE(processesRunning(executable()).empty());
}

}  // namespace
