#include "server/process_run.h"
#include "server/server_stop.h"

#include "support/fake_child_control.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace std::chrono_literals;

// A port that was free a moment ago, for the fake server to listen on.
quint16 freePort()
{
    QTcpServer probe;
    EXPECT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    return probe.serverPort();
}

class ServerStopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        port = freePort();
        qputenv("FAKE_SERVER_RCON_PORT", QByteArray::number(port));
        qputenv("FAKE_SERVER_PASSWORD", "admin-pass");
        qunsetenv("FAKE_SERVER_IGNORE_EXIT");
    }

    void TearDown() override
    {
        if (run && run->isRunning()) {
            QSignalSpy ended(run.get(), &ProcessRun::ended);
            run->endByForce();
            ended.wait(10000);
        }
        qunsetenv("FAKE_SERVER_RCON_PORT");
        qunsetenv("FAKE_SERVER_PASSWORD");
        qunsetenv("FAKE_SERVER_IGNORE_EXIT");
    }

    void writeSettings(const QByteArray &text)
    {
        const QString folder = dir.path() + QStringLiteral("/ShooterGame/Saved/Config/WindowsServer");
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile file(folder + QStringLiteral("/GameUserSettings.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // Starts the fake server and waits until its remote console listens.
    void startServer()
    {
        run = std::make_unique<ProcessRun>(CommandLine{HARBRIX_FAKE_SERVER, {}});
        QByteArray output;
        QObject::connect(run.get(), &ProcessRun::outputArrived, run.get(),
                         [&output](const QByteArray &chunk) { output += chunk; });
        run->start();
        ASSERT_TRUE(QTest::qWaitFor([&output] { return output.contains("listening"); }, 10000));
    }

    struct Result {
        ServerStop::Outcome outcome;
        QString reason;
    };

    Result stop(ServerStop::Limits limits = {{2s, 2s, 200ms}, 10s})
    {
        ServerStop stop(*run, dir.path().toStdString(), limits);
        QSignalSpy finished(&stop, &ServerStop::finished);
        stop.start();
        EXPECT_TRUE(QTest::qWaitFor([&finished] { return finished.count() > 0; }, 20000));
        if (finished.isEmpty())
            return {ServerStop::Outcome::RconFailed, QStringLiteral("no answer")};
        return {finished[0][0].value<ServerStop::Outcome>(), finished[0][1].toString()};
    }

    QTemporaryDir dir;
    quint16 port = 0;
    std::unique_ptr<ProcessRun> run;
};

TEST_F(ServerStopTest, SavesTheWorldThenEndsTheServerThroughTheRemoteConsole)
{
    writeSettings("[ServerSettings]\nRCONEnabled=True\nRCONPort=" + QByteArray::number(port) +
                  "\nServerAdminPassword=admin-pass\n");
    startServer();

    const Result result = stop();

    EXPECT_EQ(result.outcome, ServerStop::Outcome::Stopped) << result.reason.toStdString();
    EXPECT_EQ(run->state(), ProcessRun::State::Ended);
    EXPECT_EQ(run->howItEnded(), QStringLiteral("exit code 0"));
}

struct RefusalCase {
    const char *name;
    const char *settings;
    ServerStop::Outcome outcome;
    const char *says;
};

class ServerStopRefusal : public ServerStopTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ServerStopRefusal, LeavesTheServerRunningAndSaysWhy)
{
    QByteArray settings(GetParam().settings);
    settings.replace("PORT", QByteArray::number(port));
    writeSettings(settings);
    startServer();

    const Result result = stop();

    EXPECT_EQ(result.outcome, GetParam().outcome);
    EXPECT_TRUE(result.reason.contains(QString::fromUtf8(GetParam().says))) << result.reason.toStdString();
    EXPECT_EQ(run->state(), ProcessRun::State::Running);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, ServerStopRefusal,
    ::testing::Values(
        RefusalCase{"RconDisabled", "[ServerSettings]\nRCONEnabled=False\nRCONPort=PORT\nServerAdminPassword=admin-pass\n",
                    ServerStop::Outcome::RconNotEnabled, "not enabled"},
        RefusalCase{"NoAdminPassword", "[ServerSettings]\nRCONEnabled=True\nRCONPort=PORT\n",
                    ServerStop::Outcome::RconNotEnabled, "not enabled"},
        RefusalCase{"WrongPassword", "[ServerSettings]\nRCONEnabled=True\nRCONPort=PORT\nServerAdminPassword=guess\n",
                    ServerStop::Outcome::RconFailed, "refused the admin password"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ServerStopTest, AServerThatDoesNotExitIsReportedOnceTheWaitIsOver)
{
    qputenv("FAKE_SERVER_IGNORE_EXIT", "1");
    writeSettings("[ServerSettings]\nRCONEnabled=True\nRCONPort=" + QByteArray::number(port) +
                  "\nServerAdminPassword=admin-pass\n");
    startServer();

    const Result result = stop({{2s, 2s, 200ms}, 1s});

    EXPECT_EQ(result.outcome, ServerStop::Outcome::DidNotExit);
    EXPECT_TRUE(result.reason.contains(QStringLiteral("did not end within 1 s"))) << result.reason.toStdString();
    EXPECT_TRUE(run->isRunning());
}

}  // namespace
