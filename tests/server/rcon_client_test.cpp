/*
 * Drives RconClient over local connections to a fake server and checks what each login and command
 * reports. The fixture turns the client's callbacks into blocking calls: login() and run() process
 * Qt events until the callback has filled an Outcome. A test first tells the fake server how to
 * answer or misbehave, then logs in, and only then sends commands. Two tables of cases cover
 * answers split over packets and the ways a command can fail. The other tests cover wrong
 * passwords, silent and absent servers, the size limit and a client destroyed during its login.
 */
#include "server/rcon_client.h"

#include "support/fake_rcon_server.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace std::chrono_literals;

// An unset error with an empty answer is also how a fresh Outcome looks, so done is what tells a
// success from a callback that never came.
struct Outcome {
    bool done = false;
    std::optional<QString> error;
    std::string answer;
};

class RconClientTest : public ::testing::Test {
protected:
    // Short waits, so a server that never answers ends the test quickly.
    RconClient::Limits limits{2s, 1s, 200ms};

    // qWaitFor processes events until the callback sets done, and the test fails if that takes 10
    // seconds. The fixture's limits are far shorter, so a working client reports its own timeout
    // first.
    Outcome login(RconClient &client, quint16 port, const std::string &password)
    {
        Outcome outcome;
        client.open(QStringLiteral("127.0.0.1"), port, password, [&outcome](const Result<Done> &login) {
            outcome.done = true;
            if (!login)
                outcome.error = login.failure().reason;
        });
        EXPECT_TRUE(QTest::qWaitFor([&outcome] { return outcome.done; }, 10000));
        return outcome;
    }

    // May also be called after a refused login: the client then has to report an error through the
    // same callback.
    Outcome run(RconClient &client, const std::string &command)
    {
        Outcome outcome;
        client.command(command, [&outcome](const Result<std::string> &answer) {
            // A second callback finds done already set by the first.
            EXPECT_FALSE(outcome.done) << "called back twice";
            outcome.done = true;
            if (answer)
                outcome.answer = answer.value();
            else
                outcome.error = answer.failure().reason;
        });
        EXPECT_TRUE(QTest::qWaitFor([&outcome] { return outcome.done; }, 10000));
        return outcome;
    }

    // GoogleTest builds a new fixture for each test, so the recorded commands and any misbehaviour
    // start afresh.
    FakeRconServer server{"admin-pass"};
};

TEST_F(RconClientTest, LogsInAndGetsTheAnswerToEachCommand)
{
    RconClient client(limits, nullptr);
    ASSERT_FALSE(login(client, server.port(), "admin-pass").error);

    const Outcome saved = run(client, "SaveWorld");
    EXPECT_FALSE(saved.error);
    EXPECT_EQ(saved.answer, "answer to SaveWorld");
    EXPECT_EQ(run(client, "DoExit").answer, "answer to DoExit");
    // The whole list is compared, so a command that is sent twice or out of order fails here as
    // well.
    EXPECT_EQ(server.commands(), (QStringList{"SaveWorld", "DoExit"}));
}

TEST_F(RconClientTest, AWrongPasswordIsRefused)
{
    RconClient client(limits, nullptr);
    const Outcome outcome = login(client, server.port(), "wrong");
    ASSERT_TRUE(outcome.error);
    EXPECT_TRUE(outcome.error->contains(QStringLiteral("refused the admin password")));
    // A command after a refused login must end with an error, not hang, and the next check shows
    // that it never reached the server.
    EXPECT_TRUE(run(client, "SaveWorld").error);
    EXPECT_TRUE(server.commands().isEmpty());
}

// With echoMarker false the server leaves out the marker's echo, so the client has to find the end
// of the answer without it.
struct SplitCase {
    const char *name;
    bool trickle;
    bool echoMarker;
};

class RconSplitAnswer : public RconClientTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(RconSplitAnswer, JoinsAnAnswerSpreadOverPacketsAndReads)
{
    server.setTrickle(GetParam().trickle);
    if (!GetParam().echoMarker)
        server.setMisbehaviour(FakeRconServer::Misbehaviour::NoMarkerEcho);
    // The parts carry their own commas and spaces, so the client must join them without adding or
    // dropping a character.
    server.setAnswers([](const std::string &) {
        return std::vector<std::string>{"first part, ", "second part, ", "end"};
    });
    RconClient client(limits, nullptr);
    ASSERT_FALSE(login(client, server.port(), "admin-pass").error);

    const Outcome outcome = run(client, "ListPlayers");
    EXPECT_FALSE(outcome.error);
    EXPECT_EQ(outcome.answer, "first part, second part, end");
}

// The last argument makes each row's name part of the test's name. GoogleTest allows only letters,
// digits and underscores there, so the names have no spaces.
INSTANTIATE_TEST_SUITE_P(Answers, RconSplitAnswer,
                         ::testing::Values(SplitCase{"SeveralPackets", false, true},
                                           SplitCase{"SeveralPacketsInPieces", true, true},
                                           SplitCase{"ServerThatDoesNotEchoTheMarker", false, false}),
                         [](const auto &info) { return std::string(info.param.name); });

// says is only a fragment of the expected reason; the wording around it may change.
struct FailureCase {
    const char *name;
    FakeRconServer::Misbehaviour misbehaviour;
    const char *says;
};

class RconFailure : public RconClientTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(RconFailure, EndsTheCommandOnceWithAReason)
{
    server.setMisbehaviour(GetParam().misbehaviour);
    RconClient client(limits, nullptr);
    // The misbehaviour is already set here, yet the login has to succeed: these cases concern the
    // command that follows it.
    ASSERT_FALSE(login(client, server.port(), "admin-pass").error);

    const Outcome outcome = run(client, "SaveWorld");
    ASSERT_TRUE(outcome.error);
    EXPECT_TRUE(outcome.error->contains(QString::fromUtf8(GetParam().says))) << outcome.error->toStdString();
}

// The "1 second" in these texts is the second value of the fixture's limits; change both together.
INSTANTIATE_TEST_SUITE_P(
    Server, RconFailure,
    ::testing::Values(
        FailureCase{"NeverAnswers", FakeRconServer::Misbehaviour::NeverAnswer,
                    "did not answer SaveWorld within 1 second"},
        FailureCase{"ClosesTheConnection", FakeRconServer::Misbehaviour::CloseOnCommand, "closed the remote console"},
        FailureCase{"SendsAMalformedPacket", FakeRconServer::Misbehaviour::MalformedAnswer, "malformed packet"},
        FailureCase{"SendsAnOversizedPacket", FakeRconServer::Misbehaviour::OversizedAnswer, "out of bounds"},
        // Each packet is news, but the command's whole answer has one limit.
        FailureCase{"DripsWithoutEnd", FakeRconServer::Misbehaviour::Drip, "did not answer SaveWorld within 1 second"}),
    [](const auto &info) { return std::string(info.param.name); });

// 300 packets of 4000 bytes make 1,200,000 bytes, while 1 MiB is 1,048,576. The limit is passed in
// packet 263, as 262 packets hold 1,048,000 bytes.
TEST_F(RconClientTest, AnAnswerLargerThanItsLimitIsCutOffWithAReason)
{
    // 1.2 MB in packets of a valid size, past the 1 MiB that an answer may hold.
    server.setAnswers([](const std::string &) { return std::vector<std::string>(300, std::string(4000, 'a')); });
    // The command gets 10 seconds in place of the fixture's 1, so that the size limit ends it and
    // not the clock.
    RconClient client(RconClient::Limits{2s, 10s, 2s}, nullptr);
    ASSERT_FALSE(login(client, server.port(), "admin-pass").error);

    const Outcome outcome = run(client, "ListPlayers");
    ASSERT_TRUE(outcome.error);
    EXPECT_TRUE(outcome.error->contains(QStringLiteral("answer to ListPlayers is larger than")))
        << outcome.error->toStdString();
    EXPECT_TRUE(outcome.answer.empty());
}

TEST_F(RconClientTest, AServerThatNeverAcceptsTheLoginEndsItInTime)
{
    // A listener that never answers: the connection opens, the login gets no verdict.
    QTcpServer silent;
    // Port 0 lets the system choose a free port, which serverPort() then tells.
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    RconClient client(limits, nullptr);
    const Outcome outcome = login(client, silent.serverPort(), "admin-pass");
    ASSERT_TRUE(outcome.error);
    EXPECT_TRUE(outcome.error->contains(QStringLiteral("did not accept the login"))) << outcome.error->toStdString();
}

TEST_F(RconClientTest, NoServerListeningIsReported)
{
    QTcpServer placeholder;
    ASSERT_TRUE(placeholder.listen(QHostAddress::LocalHost, 0));
    const quint16 port = placeholder.serverPort();
    // Listening and closing again yields a port that was free a moment ago, so the connection is
    // refused.
    placeholder.close();
    RconClient client(limits, nullptr);
    const Outcome outcome = login(client, port, "admin-pass");
    ASSERT_TRUE(outcome.error);
    EXPECT_TRUE(outcome.error->contains(QStringLiteral("cannot be reached"))) << outcome.error->toStdString();
}

TEST_F(RconClientTest, NothingIsCalledBackOnceTheClientIsGone)
{
    server.setMisbehaviour(FakeRconServer::Misbehaviour::NeverAnswer);
    // Declared outside the inner block, so it outlives the client and a late callback would still
    // be seen.
    bool called = false;
    {
        // The block ends right after open(), before the test processes any events, so the client
        // goes while its login is still pending.
        RconClient client(limits, nullptr);
        client.open(QStringLiteral("127.0.0.1"), server.port(), "admin-pass", [&called](auto) { called = true; });
    }
    // Past the login's limit, when a living client would have reported.
    EXPECT_FALSE(QTest::qWaitFor([&called] { return called; }, 3000));
}

}  // namespace
