// Harbrix started twice, as a user does: the real program, offscreen, with a
// configuration folder of the test's own.
#include "platform/single_instance.h"
#include "support/eventually.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Whether a Harbrix listens for later starts in `folder` (a probe that asks nothing).
bool listensIn(const QString &folder)
{
    QLocalSocket probe;
    probe.connectToServer(SingleInstance::serverNameFor(folder));
    return probe.state() == QLocalSocket::ConnectedState;
}

TEST(SecondStart, BringsTheFirstForwardAndEnds)
{
#if defined(Q_OS_WIN)
    GTEST_SKIP() << "Windows keeps the configuration in the user's own AppData, which a test must not touch.";
#endif
    QTemporaryDir configHome;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString folder = configHome.path() + QStringLiteral("/Harbrix/Harbrix");

    QProcess first;
    first.setProcessEnvironment(environment);
    first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    first.start(QStringLiteral(HARBRIX_APP), QStringList());
    ASSERT_TRUE(eventuallyEquals([&] { return listensIn(folder); }, true, std::chrono::seconds(30)));

    QProcess second;
    second.setProcessEnvironment(environment);
    QSignalSpy secondEnded(&second, &QProcess::finished);
    second.start(QStringLiteral(HARBRIX_APP), QStringList());
    ASSERT_TRUE(secondEnded.wait(30000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(second.readAllStandardError().contains("Harbrix is already running; its window was brought forward."));
    EXPECT_EQ(first.state(), QProcess::Running);

    QSignalSpy firstEnded(&first, &QProcess::finished);
    first.kill();
    ASSERT_TRUE(firstEnded.wait(10000));
    // What a killed one leaves behind, which the next one would take over.
    QLocalServer::removeServer(SingleInstance::serverNameFor(folder));
}

}  // namespace
