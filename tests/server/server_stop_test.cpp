/*
 * Checks how ServerStop saves and ends a fake server process, and in which cases it leaves the
 * server running. Each test writes a GameUserSettings.ini, starts the fake server, runs a stop and
 * looks at its result, mostly together with the state of the process. The fixture hands the server
 * its port, password and log path through environment variables, so these must be set before
 * startServer(). Where a test sets a commands file, the server's record of what it received shows
 * whether DoExit was held back.
 */
#include "server/process_run.h"
#include "server/server_stop.h"

#include "support/fake_child_control.h"
#include "support/fake_rcon_server.h"
#include "support/caught_result.h"
#include "support/free_port.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QSignalSpy>
#include <QStringEncoder>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace std::chrono_literals;

class ServerStopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The server gets this port through its environment, while the stop reads one from the
        // settings file. Tests can therefore make the two disagree.
        port = freeLocalPort();
        qputenv("FAKE_SERVER_RCON_PORT", QByteArray::number(port));
        qputenv("FAKE_SERVER_PASSWORD", "admin-pass");
        qputenv("FAKE_SERVER_LOG_FILE", logFile().toUtf8());
        // A switch left in the environment would pass to the next fake server and change how it
        // behaves.
        unsetSwitches();
    }

    static void unsetSwitches()
    {
        qunsetenv("FAKE_SERVER_IGNORE_EXIT");
        qunsetenv("FAKE_SERVER_SAVE_ANSWER");
        qunsetenv("FAKE_SERVER_COMMANDS_FILE");
        qunsetenv("FAKE_SERVER_SAVE_UNLOGGED");
    }

    // Some tests leave their server running on purpose. It is ended here, before the temporary
    // folder with its log is deleted along with the fixture. run is null when a test never started
    // a server.
    void TearDown() override
    {
        if (run && run->isRunning()) {
            // Connected before endByForce(), so the signal is caught however soon the process
            // ends.
            QSignalSpy ended(run.get(), &ProcessRun::ended);
            run->endByForce();
            ended.wait(10000);
        }
        qunsetenv("FAKE_SERVER_RCON_PORT");
        qunsetenv("FAKE_SERVER_PASSWORD");
        qunsetenv("FAKE_SERVER_LOG_FILE");
        unsetSwitches();
    }

    // The server's log, where the stop looks for the game's word that the save is complete.
    QString logFile() const { return dir.path() + QStringLiteral("/ShooterGame/Saved/Logs/ShooterGame.log"); }

    QByteArray settingsWithRcon(quint16 rconPort) const
    {
        return "[ServerSettings]\nRCONEnabled=True\nRCONPort=" + QByteArray::number(rconPort) +
               "\nServerAdminPassword=admin-pass\n";
    }

    QString commandsFile() const { return dir.filePath(QStringLiteral("commands")); }

    // A missing file reads as empty, so a server that received nothing and one that wrote no file
    // look the same.
    QByteArray commandsReceived() const
    {
        QFile file(commandsFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The ASSERT macros need a function that returns void, and a failure leaves only this helper,
    // not the test that called it. The file is closed on return, so its text is on disk before the
    // server starts.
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
        // Without this wait a stop could find nobody on the port yet and report NotThisServer.
        ASSERT_TRUE(QTest::qWaitFor([&output] { return output.contains("listening"); }, 10000));
    }

    // Either ending or failure is set, never both; reason is filled only with a failure. The
    // values are copies, because the stop and its signal spy end with stop().
    struct Result {
        std::optional<ServerStop::Ending> ending;
        std::optional<ServerStop::Failure> failure;
        QString reason;
    };

    // The inner braces hold the waits for the remote console, and the last value is how long the
    // server may take to exit after that.
    Result stop(ServerStop::Limits limits = {{2s, 2s, 200ms}, 10s})
    {
        ServerStop stop(*run, dir.path().toStdString(), limits);
        QSignalSpy finished(&stop, &ServerStop::finished);
        stop.start();
        EXPECT_TRUE(QTest::qWaitFor([&finished] { return finished.count() > 0; }, 20000));
        // The expectation above has already failed the test; this result only lets the caller go
        // on without reading a signal that never came.
        if (finished.isEmpty())
            return {std::nullopt, ServerStop::Failure::RconFailed, QStringLiteral("no answer")};
        const auto &end = caughtResult<ServerStop::End>(finished[0][0]);
        if (end)
            return {end.value(), std::nullopt, {}};
        return {std::nullopt, end.failure().kind, end.failure().reason};
    }

    QTemporaryDir dir;
    quint16 port = 0;
    // Declared after dir, so the run is destroyed before the folder is removed.
    std::unique_ptr<ProcessRun> run;
};

TEST_F(ServerStopTest, SavesTheWorldThenEndsTheServerThroughTheRemoteConsole)
{
    writeSettings("[ServerSettings]\nRCONEnabled=True\nRCONPort=" + QByteArray::number(port) +
                  "\nServerAdminPassword=admin-pass\n");
    startServer();

    const Result result = stop();

    EXPECT_EQ(result.ending, ServerStop::Ending::Stopped) << result.reason.toStdString();
    EXPECT_EQ(run->state(), ProcessRun::State::Ended);
    // Exit code 0 shows that the server left by itself after DoExit and was not ended by force.
    EXPECT_EQ(run->howItEnded(), QStringLiteral("exit code 0"));
}

// The server answers SaveWorld as usual, but no new line appears in its log. The answer alone must
// not be enough, or the server would be told to exit with its world perhaps not yet on disk.
TEST_F(ServerStopTest, AnAnsweredSaveThatTheLogNeverConfirmsKeepsTheServerRunning)
{
    writeSettings(settingsWithRcon(port));
    // An earlier save's line says nothing about this one.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(logFile()).absolutePath()));
    // Written before the server starts, so the old line is already in the log when the stop
    // begins.
    QFile log(logFile());
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.write("[2026.12.14-04.00.00:000][  0]World Save Complete\n");
    log.close();
    qputenv("FAKE_SERVER_SAVE_UNLOGGED", "1");
    qputenv("FAKE_SERVER_COMMANDS_FILE", commandsFile().toUtf8());
    startServer();

    ServerStop::Limits limits{{2s, 2s, 200ms}, 10s};
    // Short to keep the test quick; the expected reason gives this wait as "0.5 seconds".
    limits.saveLogged = 500ms;
    const Result result = stop(limits);

    EXPECT_EQ(result.failure, ServerStop::Failure::SaveNotLogged) << result.reason.toStdString();
    EXPECT_TRUE(result.reason.contains(QStringLiteral("did not say \"World Save Complete\" within 0.5 seconds")))
        << result.reason.toStdString();
    EXPECT_TRUE(run->isRunning());
    EXPECT_EQ(commandsReceived(), "SaveWorld\n");

    // The host may trust the game's answer alone.
    limits.requireLoggedSave = false;
    // A second stop of the same server, so the failed one must have left it usable. It saves again
    // before it ends the server, which is why SaveWorld appears twice below.
    const Result trusted = stop(limits);
    EXPECT_EQ(trusted.ending, ServerStop::Ending::Stopped) << trusted.reason.toStdString();
    EXPECT_EQ(commandsReceived(), "SaveWorld\nSaveWorld\nDoExit\n");
}

// The settings of a row may hold the word PORT, which the test replaces with the port of the
// running server.
struct RefusalCase {
    const char *name;
    const char *settings;
    ServerStop::Failure outcome;
    const char *says;
};

class ServerStopRefusal : public ServerStopTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ServerStopRefusal, LeavesTheServerRunningAndSaysWhy)
{
    QByteArray settings(GetParam().settings);
    // The replacement heeds letter case, so "PORT" is found after the equals sign but not within
    // the key RCONPort.
    settings.replace("PORT", QByteArray::number(port));
    writeSettings(settings);
    startServer();

    const Result result = stop();

    EXPECT_EQ(result.failure, GetParam().outcome);
    EXPECT_TRUE(result.reason.contains(QString::fromUtf8(GetParam().says))) << result.reason.toStdString();
    // Whatever the reason for refusing, the stop must not end the server.
    EXPECT_EQ(run->state(), ProcessRun::State::Running);
}

// Each names the key that is missing or wrong.
INSTANTIATE_TEST_SUITE_P(
    Settings, ServerStopRefusal,
    ::testing::Values(
        RefusalCase{"RconDisabled",
                    "[ServerSettings]\nRCONEnabled=False\nRCONPort=PORT\nServerAdminPassword=admin-pass\n",
                    ServerStop::Failure::RconNotEnabled, "not enabled: RCONEnabled is \"False\""},
        RefusalCase{"RconEnabledMissing", "[ServerSettings]\nRCONPort=PORT\nServerAdminPassword=admin-pass\n",
                    ServerStop::Failure::RconNotEnabled, "sets no RCONEnabled"},
        RefusalCase{"NoAdminPassword", "[ServerSettings]\nRCONEnabled=True\nRCONPort=PORT\n",
                    ServerStop::Failure::RconNotEnabled, "ServerAdminPassword is not set"},
        RefusalCase{"EmptyAdminPassword", "[ServerSettings]\nRCONEnabled=True\nRCONPort=PORT\nServerAdminPassword=\n",
                    ServerStop::Failure::RconNotEnabled, "ServerAdminPassword is not set"},
        RefusalCase{"PortNotANumber",
                    "[ServerSettings]\nRCONEnabled=True\nRCONPort=abc\nServerAdminPassword=admin-pass\n",
                    ServerStop::Failure::RconNotEnabled, "RCONPort \"abc\""},
        RefusalCase{"PortZero", "[ServerSettings]\nRCONEnabled=True\nRCONPort=0\nServerAdminPassword=admin-pass\n",
                    ServerStop::Failure::RconNotEnabled, "RCONPort \"0\""},
        RefusalCase{"PortTooLarge",
                    "[ServerSettings]\nRCONEnabled=True\nRCONPort=70000\nServerAdminPassword=admin-pass\n",
                    ServerStop::Failure::RconNotEnabled,
                    "RCONPort \"70000\" in [ServerSettings] of GameUserSettings.ini is not a number from 1 to 65535"},
        RefusalCase{"WrongPassword", "[ServerSettings]\nRCONEnabled=True\nRCONPort=PORT\nServerAdminPassword=guess\n",
                    ServerStop::Failure::RconFailed, "refused the admin password"}),
    [](const auto &info) { return std::string(info.param.name); });

// The game reads the file's keys in any letter case and takes a number other than 0 for True.
struct AcceptedCase {
    const char *name;
    const char *settings;
};

class ServerStopAccepted : public ServerStopTest, public ::testing::WithParamInterface<AcceptedCase> {};

TEST_P(ServerStopAccepted, StopsTheServerThroughTheRemoteConsole)
{
    QByteArray settings(GetParam().settings);
    settings.replace("PORT", QByteArray::number(port));
    writeSettings(settings);
    startServer();

    const Result result = stop();

    EXPECT_EQ(result.ending, ServerStop::Ending::Stopped) << result.reason.toStdString();
    EXPECT_EQ(run->state(), ProcessRun::State::Ended);
}

// The second row writes the section, the keys and the value "true" in small letters. Only the
// placeholder PORT stays in capitals, because the replacement wouldn't find it otherwise.
INSTANTIATE_TEST_SUITE_P(
    Settings, ServerStopAccepted,
    ::testing::Values(AcceptedCase{"EnabledAsOne",
                                   "[ServerSettings]\nRCONEnabled=1\nRCONPort=PORT\nServerAdminPassword=admin-pass\n"},
                      AcceptedCase{
                          "KeysInOtherCase",
                          "[serversettings]\nrconenabled=true\nrconport=PORT\nserveradminpassword=admin-pass\n"}),
    [](const auto &info) { return std::string(info.param.name); });

// A save is a save only when the game says so; anything else keeps the server running.
struct AnswerCase {
    // answer is what the fake server replies to SaveWorld, and says is a fragment of the reason
    // that follows from it.
    const char *name;
    const char *answer;
    const char *says;
};

class ServerStopSaveNotConfirmed : public ServerStopTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(ServerStopSaveNotConfirmed, NeverSendsDoExit)
{
    // Both variables must be set before startServer(), as the running child would not see a later
    // change.
    qputenv("FAKE_SERVER_SAVE_ANSWER", GetParam().answer);
    qputenv("FAKE_SERVER_COMMANDS_FILE", commandsFile().toUtf8());
    writeSettings(settingsWithRcon(port));
    startServer();

    const Result result = stop();

    EXPECT_EQ(result.failure, ServerStop::Failure::SaveNotConfirmed);
    EXPECT_TRUE(result.reason.contains(QString::fromUtf8(GetParam().says))) << result.reason.toStdString();
    EXPECT_EQ(run->state(), ProcessRun::State::Running);
    // The file holds one line for each command, so a DoExit would show up as a second line.
    EXPECT_EQ(commandsReceived(), QByteArray("SaveWorld\n"));
}

// The fake server takes "(nothing)" as an order to answer with an empty text, which the expected
// reason reports as an answer "with nothing". Any other text is quoted in the reason beside the
// expected "World Saved".
INSTANTIATE_TEST_SUITE_P(
    Answers, ServerStopSaveNotConfirmed,
    ::testing::Values(AnswerCase{"EmptyAnswer", "(nothing)", "answered SaveWorld with nothing"},
                      AnswerCase{"OtherAnswer", "Server received, But no response!!",
                                 "with \"Server received, But no response!!\" instead of \"World Saved\""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ServerStopTest, ReadsTheRemoteConsoleFromAFileTheServerWroteInUtf16)
{
    // The session name can't be written in a Latin one-byte encoding, and it stands behind the
    // section that the stop has to read.
    const QString text =
        QString::fromUtf8("[ServerSettings]\r\nRCONEnabled=True\r\nRCONPort=%1\r\n"
                          "ServerAdminPassword=admin-pass\r\n[SessionSettings]\r\nSessionName=恐竜の島\r\n")
            .arg(port);
    // The byte order mark tells the reader which encoding it has. In UTF-16 each of the keys'
    // letters takes two bytes, so a plain byte search for RCONEnabled would find nothing.
    writeSettings(QStringEncoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom).encode(text));
    startServer();

    const Result result = stop();

    EXPECT_EQ(result.ending, ServerStop::Ending::Stopped) << result.reason.toStdString();
}

TEST_F(ServerStopTest, NeverSendsTheAdminPasswordToAPortThatIsNotTheServers)
{
    // Another program holds the port the file names; this server listens elsewhere.
    FakeRconServer stranger("admin-pass");
    // Port 0 would mean that the other server isn't listening, and the test would prove nothing.
    ASSERT_NE(stranger.port(), 0);
    writeSettings(settingsWithRcon(stranger.port()));
    startServer();

    const Result result = stop();

    EXPECT_EQ(result.failure, ServerStop::Failure::NotThisServer);
    EXPECT_TRUE(result.reason.contains(QStringLiteral("belongs to another program"))) << result.reason.toStdString();
    // The stranger has the same password, so a login would have succeeded. The count stays 0 only
    // if the stop finds out who holds the port before it logs in.
    EXPECT_EQ(stranger.logins(), 0);
    EXPECT_EQ(run->state(), ProcessRun::State::Running);
}

TEST_F(ServerStopTest, APortNobodyListensOnIsNotConnectedTo)
{
    // Asks for another free port instead of using the fixture's, so the server listens on one and
    // the file names the other.
    writeSettings(settingsWithRcon(freeLocalPort()));
    startServer();

    const Result result = stop();

    EXPECT_EQ(result.failure, ServerStop::Failure::NotThisServer);
    EXPECT_TRUE(result.reason.contains(QStringLiteral("Nothing listens"))) << result.reason.toStdString();
}

TEST_F(ServerStopTest, AHugeBadLineIsQuotedShort)
{
    // The second line is 10 MiB of "x" without an equals sign, so it is neither a key nor a
    // section.
    writeSettings("[ServerSettings]\n" + QByteArray(10 * 1024 * 1024, 'x') + "\n");
    startServer();

    const Result result = stop();

    EXPECT_EQ(result.failure, ServerStop::Failure::RconNotEnabled);
    // Only the first 300 characters are printed, so a failure doesn't pour the whole line into the
    // test's output.
    EXPECT_TRUE(result.reason.contains(QStringLiteral("line 2"))) << result.reason.left(300).toStdString();
    // The line has 10,485,760 characters, so the reason can stay below 400 only by cutting the
    // quotation.
    EXPECT_LT(result.reason.size(), 400);
}

TEST_F(ServerStopTest, AServerThatDoesNotExitIsReportedOnceTheWaitIsOver)
{
    qputenv("FAKE_SERVER_IGNORE_EXIT", "1");
    writeSettings("[ServerSettings]\nRCONEnabled=True\nRCONPort=" + QByteArray::number(port) +
                  "\nServerAdminPassword=admin-pass\n");
    startServer();

    // The exit wait is cut from 10 seconds to 1, which the expected reason repeats.
    const Result result = stop({{2s, 2s, 200ms}, 1s});

    EXPECT_EQ(result.failure, ServerStop::Failure::DidNotExit);
    EXPECT_TRUE(result.reason.contains(QStringLiteral("did not end within 1 second"))) << result.reason.toStdString();
    // When the wait runs out the stop only reports it and doesn't end the process by force;
    // TearDown does that.
    EXPECT_TRUE(run->isRunning());
}

TEST_F(ServerStopTest, ASaveOnlyEndsOnceTheSaveIsConfirmedAndLeavesTheServerRunning)
{
    writeSettings(settingsWithRcon(port));
    qputenv("FAKE_SERVER_COMMANDS_FILE", commandsFile().toUtf8());
    startServer();
    ServerStop::Limits limits{{2s, 2s, 200ms}, 10s};
    // The stop then ends after the confirmed save, with Saved in place of Stopped, and sends no
    // DoExit.
    limits.saveOnly = true;

    const Result result = stop(limits);

    EXPECT_EQ(result.ending, ServerStop::Ending::Saved) << result.reason.toStdString();
    EXPECT_EQ(run->state(), ProcessRun::State::Running);
    EXPECT_EQ(commandsReceived(), "SaveWorld\n");
}

}  // namespace
