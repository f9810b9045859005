#include "hosting/command_runner.h"
#include "console/console_channel.h"

#include "support/fake_child_control.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

struct RunOutcome {
    bool finished = false;
    std::optional<QString> error;
};

class CommandRunnerTest : public ::testing::Test {
protected:
    // Runs `command` to its end and gives what its callback saw; the console's chunks land in `output`.
    RunOutcome run(const CommandLine &command)
    {
        RunOutcome result;
        QObject::connect(&console, &ConsoleChannel::chunkArrived, &console,
                         [this](const QByteArray &chunk) { output += chunk; });
        runToConsole(command, &console, &context, [&result](const Result<Done> &ended) {
            result.finished = true;
            if (!ended)
                result.error = ended.failure().reason;
        });
        EXPECT_TRUE(QTest::qWaitFor([&result] { return result.finished; }, 10000));
        EXPECT_TRUE(QTest::qWaitFor([] { return runningChildren() == 0; }, 10000));
        QCoreApplication::processEvents();
        return result;
    }

    QString executable() const { return child.directory() + QStringLiteral("/bin/child"); }

    FakeChild child;
    ConsoleChannel console;
    QObject context;
    QByteArray output;
};

TEST_F(CommandRunnerTest, PassesEachArgumentExactlyAndStreamsStandardOutputOnly)
{
    FakeChild::installAt(executable());
    child.setOutput("hello\r\n\xFF raw bytes");
    const std::vector<std::string> arguments{"", "two words", "\"quoted\"", "back\\slash\\", "+login", "'single'"};

    const RunOutcome result = run({executable().toStdString(), arguments});

    EXPECT_TRUE(result.finished);
    EXPECT_FALSE(result.error);
    EXPECT_EQ(child.arguments(), (QStringList{"", "two words", "\"quoted\"", "back\\slash\\", "+login", "'single'"}));
    EXPECT_EQ(output, QByteArray("hello\r\n\xFF raw bytes"));
}

TEST_F(CommandRunnerTest, EveryExitCodeCountsAsCompletion)
{
    FakeChild::installAt(executable());
    child.setExitCode(3);
    const RunOutcome result = run({executable().toStdString(), {}});
    EXPECT_TRUE(result.finished);
    EXPECT_FALSE(result.error);
}

TEST_F(CommandRunnerTest, RunEndsOnlyWhenAGrandchildWritingAfterItsParentHasEnded)
{
    FakeChild::installAt(executable());
    child.setOutput("parent says goodbye\n");
    child.setGrandchildLines(5);
    QByteArray outputWhenFinished;
    QObject::connect(&console, &ConsoleChannel::chunkArrived, &console,
                     [this](const QByteArray &chunk) { output += chunk; });
    bool finished = false;
    runToConsole({executable().toStdString(), {}}, &console, &context, [&](const Result<Done> &ended) {
        EXPECT_TRUE(ended);
        finished = true;
        outputWhenFinished = output;
    });
    ASSERT_TRUE(QTest::qWaitFor([&finished] { return finished; }, 20000));

    EXPECT_TRUE(outputWhenFinished.startsWith("parent says goodbye\n")) << outputWhenFinished.toStdString();
    for (int line = 1; line <= 5; ++line)
        EXPECT_TRUE(outputWhenFinished.contains("grandchild line " + QByteArray::number(line))) << line;
    EXPECT_TRUE(QTest::qWaitFor([] { return runningChildren() == 0; }, 10000));
}

TEST_F(CommandRunnerTest, StartFailureNamesThePathButNeverTheArguments)
{
    const std::string missing = (child.directory() + QStringLiteral("/missing\\server.exe")).toStdString();
    const RunOutcome result = run({missing, {"+login", "steamuser", "hunter2-secret"}});

    ASSERT_TRUE(result.error);
    EXPECT_TRUE(result.error->contains(QString::fromStdString(missing))) << result.error->toStdString();
    EXPECT_FALSE(result.error->contains(QStringLiteral("hunter2-secret")));
    EXPECT_FALSE(result.error->contains(QStringLiteral("steamuser")));
}

TEST_F(CommandRunnerTest, RelativePathIsNotLookedUpAlongThePath)
{
    // "sh" exists on PATH; a runner that searched PATH would start it.
    const RunOutcome result = run({"sh", {"-c", "echo searched"}});
    EXPECT_TRUE(result.error);
    EXPECT_TRUE(output.isEmpty());
}

TEST_F(CommandRunnerTest, NothingArrivesOnceTheContextIsGone)
{
    FakeChild::installAt(executable());
    child.setOutput("late output");
    bool called = false;
    {
        QObject shortLived;
        auto channel = std::make_unique<ConsoleChannel>();
        runToConsole({executable().toStdString(), {}}, channel.get(), &shortLived, [&called](auto) { called = true; });
    }
    ASSERT_TRUE(QTest::qWaitFor([] { return runningChildren() == 0; }, 10000));
    QCoreApplication::processEvents();
    EXPECT_FALSE(called);
    EXPECT_TRUE(child.hasRun());
}

}  // namespace
