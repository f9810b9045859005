// The news of a fake server's runs, through the notifications to an HTTPS
// server on 127.0.0.1 that stands in for Discord, and to the desktop: its
// start, its end, a crash while a message waits, a message that cannot be
// sent, and the players who come and go. Waits run on a clock the test moves.
#include "server/activity_history.h"
#include "server/discord_webhook.h"
#include "server/notifications.h"
#include "server/player_watch.h"
#include "server/process_registry.h"
#include "server/process_run.h"
#include "server/server_owner.h"
#include "support/eventually.h"
#include "support/https_server.h"
#include "support/scheduled_fake_server.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTest>

namespace {

using namespace std::chrono_literals;

// The last part is the secret of the webhook's address, and the history test searches for it by
// that text.
const QByteArray kPath = "/api/webhooks/987654/secret-token";
// One entry of the player list: the name, a comma and the id. The expected messages carry the name
// alone.
const QString kAlice = QStringLiteral("Alice,0002b9a6c2514a4b8e0a9f1e5c3d7a21");

// Adds the receiving end to the base fixture's fake server. A change in a run's state passes from
// the registry to the notifications, which post it to the local HTTPS server, and the tests read
// the posts back from its list of requests.
class NotificationsTest : public ScheduledFakeServer {
protected:
    void SetUp() override
    {
        // The base has to be set up first, as the tests build on its fake server and clock.
        ScheduledFakeServer::SetUp();
        // 204 is Discord's answer to a post it accepted. Tests that need a refusal serve another
        // status on the same path before they launch.
        discord.serve(kPath, HttpResponse::withStatus(204));
        // Set before a server is launched, so that the first news already has somewhere to go.
        notifications.setWebhook(discord.url(kPath));
    }

    // Hands over a run together with a way to make another, under the name that begins the
    // expected titles.
    void launch()
    {
        ProcessRegistry::ServerLaunch launch;
        launch.start = [this] { return startServer(); };
        launch.name = QStringLiteral("The Island");
        registry.addServer(startServer(), installDir(), std::move(launch));
    }

    // Gives false after 10 seconds instead of failing, so the calling test must assert on it.
    bool ready()
    {
        return QTest::qWaitFor([this] { return owner().state() == ServerState::Ready; }, 10000);
    }

    // The request must already have arrived, so callers wait for the count before they ask for an
    // index. A body without the expected JSON gives an empty object, which shows up as an empty
    // title.
    QJsonObject embedOf(qsizetype index) const
    {
        return QJsonDocument::fromJson(discord.requests().at(index).body)
            .object()
            .value(QStringLiteral("embeds"))
            .toArray()
            .at(0)
            .toObject();
    }

    // The titles of the messages the stand-in received so far.
    QStringList titles() const
    {
        QStringList titles;
        // Refused posts count too, so a message that was turned away once and sent again has two
        // titles here.
        for (qsizetype i = 0; i < discord.requests().size(); ++i)
            titles.append(embedOf(i).value(QStringLiteral("title")).toString());
        return titles;
    }

    // Picks the reasons of one sort of entry, in the order in which the history gives them.
    QStringList historyReasons(const QString &what) const
    {
        QStringList reasons;
        for (const ActivityHistory::Event &event : history.of(installDir()))
            if (event.what == what)
                reasons.append(event.reason);
        return reasons;
    }

    qsizetype listPlayersReceived() const { return commandsReceived().count(QStringLiteral("ListPlayers")); }

    // Moves the clock on by `by` once the player watch waits for its next
    // question, and waits until the fake server has been asked and the answer read.
    ::testing::AssertionResult askedAgainAfter(std::chrono::milliseconds by)
    {
        // Counted before the clock moves, so that an increase can come only from a question asked
        // afterwards.
        const qsizetype asked = listPlayersReceived();
        // Without a wait set, moving the clock would make nothing due, and the time would pass
        // unused.
        if (!QTest::qWaitFor([this] { return clock.nextWait().has_value(); }, 5000))
            return ::testing::AssertionFailure() << "the player watch does not wait to ask again";
        clock.advance(by);
        // The count alone rises while the answer is still on its way. The new wait shows that the
        // watch has finished with this question, so callers can check the results at once.
        if (!QTest::qWaitFor([&] { return listPlayersReceived() > asked && clock.nextWait().has_value(); }, 10000))
            return ::testing::AssertionFailure() << "ListPlayers was not asked again, or its answer not read";
        return ::testing::AssertionSuccess();
    }

    HttpsServer discord;
    QNetworkAccessManager network;
    // Declared last, so it is built after the network access it is given and destroyed before it
    // and the HTTPS server.
    Notifications notifications{registry, network};
};

TEST_F(NotificationsTest, TellTheWebhookAndTheDesktopThatTheServerIsUpAndThatTheHostStoppedIt)
{
    notifications.setDesktopListening(true);
    // The spy must be in place before the launch, or the first notice could go by uncounted.
    QSignalSpy desktop(&notifications, &Notifications::desktopNotice);
    launch();
    ASSERT_TRUE(ready());
    // Titles for Discord have their colons escaped, while the desktop texts further down keep them
    // plain.
    ASSERT_TRUE(eventuallyEquals([this] { return titles(); }, QStringList{"The Island\\: Up\\: players can join"}));
    EXPECT_EQ(embedOf(0).value(QStringLiteral("color")).toInt(), 0x2ECC71);

    // An end forced through the run counts as the host's own stop, so "Stopped" is expected and
    // not "Crashed".
    registry.serverRunningIn(installDir())->endByForce();
    ASSERT_TRUE(eventuallyEquals([this] { return titles().size(); }, 2));
    EXPECT_EQ(titles().at(1), QStringLiteral("The Island\\: Stopped"));
    ASSERT_EQ(desktop.size(), 2);
    EXPECT_EQ(desktop.at(0).at(0).toString(), QStringLiteral("The Island: Up: players can join"));
    EXPECT_EQ(desktop.at(1).at(0).toString(), QStringLiteral("The Island: Stopped"));
}

TEST_F(NotificationsTest, ACrashWhileAMessageWaitsForDiscordIsNotHeldUpAndFollowsItInOrder)
{
    // The first message is refused and told to come back in 30 seconds, which pass on the test's
    // clock alone.
    discord.serve(kPath, HttpResponse::withStatus(429, R"({"retry_after": 30})"));
    // Set before the launch, since a child process gets its environment when it starts.
    qputenv("FAKE_SERVER_CRASH_AFTER_MS", "500");
    launch();
    ASSERT_TRUE(eventuallyEquals([this] { return discord.requests().size(); }, 1));
    // The crash has to show within real seconds although the 30 seconds on the test's clock have
    // not begun to pass.
    ASSERT_TRUE(eventuallyEquals([this] { return owner().state(); }, ServerState::Crashed, 10s))
        << "the server's end waited for Discord";
    // Posts are accepted from here on, yet the count below stays at 1 because the wait is not
    // over.
    discord.serve(kPath, HttpResponse::withStatus(204));
    EXPECT_EQ(discord.requests().size(), 1);

    clock.advance(30s);
    // Three requests for two messages: the refused "Up" at index 0, the same one again at 1, and
    // the crash at 2.
    ASSERT_TRUE(eventuallyEquals([this] { return titles().size(); }, 3));
    EXPECT_EQ(titles().at(1), QStringLiteral("The Island\\: Up\\: players can join"));
    EXPECT_EQ(titles().at(2), QStringLiteral("The Island\\: Crashed"));
    EXPECT_EQ(embedOf(2).value(QStringLiteral("color")).toInt(), 0xE74C3C);
}

TEST_F(NotificationsTest, TellOfACrashTheRestartAfterItAndTheRestartsGivenUpWithTheRepeatsAMinuteLater)
{
    qputenv("FAKE_SERVER_CRASH_AFTER_MS", "400");
    ProcessRegistry::ServerLaunch launch;
    launch.start = [this] { return startServer(); };
    launch.name = QStringLiteral("The Island");
    launch.restartAfterCrash = true;
    // The leading 1 allows one restart, so the second crash leads to giving up.
    launch.crashRestartLimits = CrashRestartLimits{1, 30min, 10ms};
    registry.addServer(startServer(), installDir(), std::move(launch));
    // The second run also comes up and crashes, but those two repeat earlier messages and are held
    // back. The news of giving up is new and overtakes them.
    const QStringList atOnce{"The Island\\: Up\\: players can join", "The Island\\: Crashed",
                             "The Island\\: Started again after a crash",
                             "The Island\\: Crash restarts given up\\: it stays down"};
    ASSERT_TRUE(eventuallyEquals([this] { return titles(); }, atOnce, 15s));
    EXPECT_TRUE(embedOf(3).value(QStringLiteral("description")).toString().contains(QStringLiteral("stays down")));

    // Moves past the window in which repeats are held, after which the two from the second run
    // follow in their own order.
    clock.advance(DiscordWebhook::kBurstWindow);
    ASSERT_TRUE(
        eventuallyEquals([this] { return titles(); },
                         atOnce + QStringList{"The Island\\: Up\\: players can join", "The Island\\: Crashed"}));
}

TEST_F(NotificationsTest, TellOfThePlannedRestartsWarningsAsTheyComeOnTheClock)
{
    // With Alice online, news of players would add messages and upset the counts below, so both
    // kinds are turned off.
    NotificationChoices choices = NotificationChoices::defaults();
    choices.discord.erase(NotableKind::PlayerJoined);
    choices.discord.erase(NotableKind::PlayerLeft);
    notifications.setChoices(choices);
    setPlayersOnline({kAlice});
    ProcessRegistry::ServerLaunch launch;
    launch.start = [this] { return startServer(); };
    launch.name = QStringLiteral("The Island");
    // Counted in minutes from midnight, so 4 * 60 is 04:00.
    launch.restartTimes = {4 * 60};
    registry.addServer(startServer(), installDir(), std::move(launch));
    ASSERT_TRUE(ready());
    ASSERT_TRUE(eventuallyEquals([this] { return titles().size(); }, 1));

    // A quarter of an hour before the restart, which is where the "15 minutes" in the warning
    // comes from.
    clock.advanceTo(localTime(3, 45));
    ASSERT_TRUE(eventuallyEquals([this] { return titles().size(); }, 2, 10s));
    EXPECT_EQ(titles().at(1), QStringLiteral("The Island\\: Restart warning"));
    const QString warned = embedOf(1).value(QStringLiteral("description")).toString();
    EXPECT_TRUE(warned.contains(QStringLiteral("15 minutes"))) << warned.toStdString();
    EXPECT_EQ(embedOf(1).value(QStringLiteral("color")).toInt(), 0xF39C12);
}

TEST_F(NotificationsTest, AMessageForADeletedWebhookIsWrittenToTheServersHistoryWithoutTheUrl)
{
    discord.serve(kPath, HttpResponse::withStatus(404, R"({"message": "Unknown Webhook", "code": 10015})"));
    launch();
    ASSERT_TRUE(ready());
    // Waits for the history entry and not for the request, as the entry is made after the refusal
    // has come back.
    ASSERT_TRUE(eventuallyEquals([this] { return historyReasons(QStringLiteral("Notification")).size(); }, 1));
    const QString reason = historyReasons(QStringLiteral("Notification")).at(0);
    // The history names the lost message in plain text, without Discord's escapes.
    EXPECT_TRUE(reason.contains(QStringLiteral("Up: players can join"))) << reason.toStdString();
    EXPECT_TRUE(reason.contains(QStringLiteral("deleted"))) << reason.toStdString();
    EXPECT_FALSE(reason.contains(QStringLiteral("secret-token")));
}

TEST_F(NotificationsTest, PlayersWhoComeAndGoAreKeptInTheHistoryAndToldInDiscord)
{
    launch();
    ASSERT_TRUE(ready());
    ASSERT_TRUE(eventuallyEquals([this] { return titles().size(); }, 1));
    // The first question has to be over before Alice comes online, so that she appears between two
    // lists.
    ASSERT_TRUE(QTest::qWaitFor([this] { return listPlayersReceived() == 1 && clock.nextWait(); }, 10000));

    setPlayersOnline({kAlice});
    ASSERT_TRUE(askedAgainAfter(PlayerWatch::kInterval));
    EXPECT_EQ(historyReasons(QStringLiteral("Player joined")), QStringList{"Alice joined"});
    // Stops the test before the next line would follow a null pointer.
    ASSERT_NE(notifications.playersOf(installDir()), nullptr);
    EXPECT_EQ(notifications.playersOf(installDir())->online().size(), 1u);

    // An answer that is no list says nothing of who is online.
    setListAnswer("Error: the server is busy");
    ASSERT_TRUE(askedAgainAfter(PlayerWatch::kInterval));
    // Alice must still count as online after the unreadable answer, or her session would end too
    // early.
    EXPECT_TRUE(historyReasons(QStringLiteral("Player left")).isEmpty());

    // Takes the error answer away so that the player list set next can be given again.
    ASSERT_TRUE(QFile::remove(listAnswerFile()));
    setPlayersOnline({});
    // One interval has already passed on the unreadable answer, so the rest is taken off to make 2
    // h 14 min since she was first seen.
    ASSERT_TRUE(askedAgainAfter(2h + 14min - PlayerWatch::kInterval));
    EXPECT_EQ(historyReasons(QStringLiteral("Player left")), QStringList{"Alice left after 2 h 14 min"});

    // Asks from the start of the clock's day, which is the test's day and not the real one.
    const QList<Notifications::PlayerSession> sessions =
        notifications.sessionsOf(installDir(), clock.nowAsDateTime().date().startOfDay());
    ASSERT_EQ(sessions.size(), 1);
    EXPECT_EQ(sessions.at(0).player.name, "Alice");
    // The sum is 134 minutes, so the session must last 134 * 60 = 8040 seconds.
    EXPECT_EQ(sessions.at(0).since.secsTo(sessions.at(0).until), (2h + 14min).count() * 60);
    EXPECT_TRUE(notifications.playersOf(installDir())->online().empty());

    ASSERT_TRUE(eventuallyEquals([this] { return titles().size(); }, 3));
    EXPECT_EQ(titles().at(1), QStringLiteral("The Island\\: Player joined"));
    EXPECT_EQ(embedOf(1).value(QStringLiteral("description")).toString(), QStringLiteral("Alice joined"));
    EXPECT_EQ(titles().at(2), QStringLiteral("The Island\\: Player left"));
}

// Listening on the desktop does not start the questions here, because the default desktop choices
// leave out players joining and leaving, and the lines below do the same for Discord.
TEST_F(NotificationsTest, PlayersAreNotAskedForWhileNobodyListens)
{
    NotificationChoices choices = NotificationChoices::defaults();
    choices.discord.erase(NotableKind::PlayerJoined);
    choices.discord.erase(NotableKind::PlayerLeft);
    notifications.setChoices(choices);
    notifications.setDesktopListening(true);
    launch();
    ASSERT_TRUE(ready());
    ASSERT_TRUE(eventuallyEquals([this] { return titles().size(); }, 1));
    // No watch exists for the server at all, as opposed to one that knows of nobody online.
    EXPECT_EQ(notifications.playersOf(installDir()), nullptr);
    EXPECT_EQ(listPlayersReceived(), 0);

    // Another listener is enough to begin asking, without a move of the clock.
    notifications.setPlayersWatched(true);
    ASSERT_TRUE(QTest::qWaitFor([this] { return listPlayersReceived() == 1; }, 10000));
}

struct AnnouncedCase {
    const char *name;
    NotableKind kind;
    QString title;
    // Compared with the number in the embed's JSON.
    int colour;
};

void PrintTo(const AnnouncedCase &row, std::ostream *out) { *out << row.name; }

// The fixture is already a test class, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in the test base a second time.
class NotificationsOfAnnouncedKinds : public NotificationsTest, public ::testing::WithParamInterface<AnnouncedCase> {};

// What the update check, a planned restart, a backup, a restore and a
// connection check tell the server's owner reaches the webhook as its embed.
TEST_P(NotificationsOfAnnouncedKinds, ReachTheWebhookAsTheirOwnEmbed)
{
    launch();
    ASSERT_TRUE(ready());
    // The message about the start must be in first, so that the announced one is sure to be at
    // index 1.
    ASSERT_TRUE(eventuallyEquals([this] { return titles().size(); }, 1));
    // Announces straight through the owner, so no update, backup or restore has to run.
    owner().announce(GetParam().kind, QStringLiteral("what happened, in words"));
    ASSERT_TRUE(eventuallyEquals([this] { return titles().size(); }, 2));
    EXPECT_EQ(titles().at(1), QStringLiteral("The Island\\: ") + GetParam().title);
    EXPECT_EQ(embedOf(1).value(QStringLiteral("color")).toInt(), GetParam().colour);
    EXPECT_EQ(embedOf(1).value(QStringLiteral("description")).toString(), QStringLiteral("what happened, in words"));
}

// The failures share the colour of a crash, the two successes that of a server coming up, and an
// update found has its own. The colon within a title is escaped like the one after the server's
// name.
INSTANTIATE_TEST_SUITE_P(
    Kinds, NotificationsOfAnnouncedKinds,
    ::testing::Values(AnnouncedCase{"UpdateFound", NotableKind::UpdateFound, "Update found", 0x3498DB},
                      AnnouncedCase{"UpdateInstalled", NotableKind::UpdateInstalled, "Update installed", 0x2ECC71},
                      AnnouncedCase{"UpdateFailed", NotableKind::UpdateFailed, "Update failed\\: the server is down",
                                    0xE74C3C},
                      AnnouncedCase{"BackupFailed", NotableKind::BackupFailed, "Backup failed", 0xE74C3C},
                      AnnouncedCase{"RestoreDone", NotableKind::RestoreDone, "Backup restored", 0x2ECC71},
                      AnnouncedCase{"ConnectionCheckFailed", NotableKind::ConnectionCheckFailed,
                                    "Connection check failed", 0xE74C3C}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace
