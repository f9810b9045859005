// The messages for a Discord webhook, posted to an HTTPS server on 127.0.0.1
// that stands in for Discord: their embeds, Discord's rate limits, retries,
// bursts and a deleted webhook. Waits run on a clock the test moves.
#include "server/discord_webhook.h"
#include "support/eventually.h"
#include "support/https_server.h"
#include "support/manual_clock.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

const QByteArray kPath = "/api/webhooks/123456/the-token";

class DiscordWebhookTest : public ::testing::Test {
protected:
    // Both times are the manual clock's present moment and the 1 makes it a single event, so a
    // test can compare the embed's timestamp with the clock exactly.
    NotableMessage message(NotableKind kind, const QString &detail, const std::string &installDir = "/srv/island")
    {
        const QDateTime now = clock.nowAsDateTime();
        return {installDir, kind, QStringLiteral("The Island"), detail, now, now, 1};
    }

    // The embed of the `index`th request the stand-in received.
    QJsonObject embedOf(qsizetype index) const
    {
        // The index must be that of a request already received, so tests wait for it first. A body
        // without embeds does not crash here: Qt's JSON types give an empty object, and the
        // comparison in the test fails instead.
        return QJsonDocument::fromJson(discord.requests().at(index).body)
            .object()
            .value(QStringLiteral("embeds"))
            .toArray()
            .at(0)
            .toObject();
    }

    // An embed without a description gives an empty string.
    QString descriptionOf(qsizetype index) const
    {
        return embedOf(index).value(QStringLiteral("description")).toString();
    }

    ::testing::AssertionResult requestsReach(qsizetype count) const
    {
        // The requests arrive over a real socket while the test's clock stands still, so the count
        // has to be polled.
        return eventuallyEquals([this] { return discord.requests().size(); }, count);
    }

    // The webhook has had its answer and waits on the clock.
    ::testing::AssertionResult pauses()
    {
        // To be called before moving the clock. A step taken while the answer is still on its way
        // would come before the pause it is meant to end.
        return eventuallyEquals([this] { return clock.nextWait().has_value(); }, true);
    }

    // The order of these members matters: the webhook is built from the other three, so it is
    // declared last and destroyed first.
    HttpsServer discord;
    // A fixed start keeps the times in the messages independent of when the test runs.
    ManualClock clock{Clock::TimePoint(std::chrono::hours(500000))};
    QNetworkAccessManager network;
    DiscordWebhook webhook{discord.url(kPath), network, clock};
};

TEST_F(DiscordWebhookTest, PostsAnEmbedWithTheServerTheEventTheTimeAndTheKindsColourAndNoMentions)
{
    discord.serve(kPath, HttpResponse::withStatus(204));
    // The spy has to exist before the post, since it records only what is emitted after it was
    // made.
    QSignalSpy posted(&webhook, &DiscordWebhook::posted);
    webhook.post(message(NotableKind::Crashed, QStringLiteral("@everyone **Bob** crashed it")));
    ASSERT_TRUE(posted.wait(5000));

    const HttpRequest &request = discord.requests().at(0);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.headers.value("content-type"), "application/json");
    const QJsonObject body = QJsonDocument::fromJson(request.body).object();
    // An empty parse list tells Discord to notify nobody, whatever mentions the text contains.
    EXPECT_EQ(body.value(QStringLiteral("allowed_mentions")).toObject().value(QStringLiteral("parse")).toArray(),
              QJsonArray());
    const QJsonObject embed = embedOf(0);
    // The backslash is part of the text sent: punctuation is escaped so that Discord shows it
    // instead of reading it as Markdown.
    EXPECT_EQ(embed.value(QStringLiteral("title")).toString(), QStringLiteral("The Island\\: Crashed"));
    EXPECT_EQ(embed.value(QStringLiteral("color")).toInt(), 0xE74C3C);
    // QDateTime compares moments, so the text may name another time zone than the clock's value
    // does.
    EXPECT_EQ(QDateTime::fromString(embed.value(QStringLiteral("timestamp")).toString(), Qt::ISODateWithMs),
              clock.nowAsDateTime());
    // A zero-width space after the @ breaks up the mention, and each asterisk is escaped so that
    // the name does not turn bold.
    EXPECT_EQ(descriptionOf(0), QStringLiteral("@\u200Beveryone \\*\\*Bob\\*\\* crashed it"));
}

TEST_F(DiscordWebhookTest, WaitsAfterA429AsLongAsItsRetryAfterSaysAndThenPostsInOrder)
{
    // retry_after is in seconds and may have a fraction: 2.5 has to become a pause of 2500 ms.
    HttpResponse limited =
        HttpResponse::withStatus(429, R"({"message":"You are being rate limited.","retry_after":2.5})");
    discord.serve(kPath, limited);
    webhook.post(message(NotableKind::ServerReady, QStringLiteral("first")));
    webhook.post(message(NotableKind::Crashed, QStringLiteral("second")));
    ASSERT_TRUE(requestsReach(1));
    // Swapped only once the first request is in. Any earlier, that request could get the 204 and
    // there would be no pause to measure.
    discord.serve(kPath, HttpResponse::withStatus(204));
    ASSERT_TRUE(pauses());
    EXPECT_EQ(*clock.nextWait() - clock.now(), 2500ms);

    QSignalSpy posted(&webhook, &DiscordWebhook::posted);
    // One millisecond short of the pause, so the next step of 1 ms lands exactly on its end.
    clock.advance(2499ms);
    EXPECT_EQ(discord.requests().size(), 1) << "posted again before the wait Discord asked for";
    clock.advance(1ms);
    ASSERT_TRUE(eventuallyEquals([&] { return posted.size(); }, 2));
    // Three requests for two messages: the refused first, its repeat, and the second. The refused
    // message keeps its place at the front.
    ASSERT_EQ(discord.requests().size(), 3);
    EXPECT_EQ(descriptionOf(1), QStringLiteral("first"));
    EXPECT_EQ(descriptionOf(2), QStringLiteral("second"));
}

TEST_F(DiscordWebhookTest, WaitsForTheBucketToResetWhenItIsEmpty)
{
    // This answer is a success, yet it says that no request is left for the next 4 seconds. The
    // first message counts as posted and only the second has to wait.
    HttpResponse lastOfBucket = HttpResponse::withStatus(204);
    lastOfBucket.headers = {
        {"X-RateLimit-Limit", "5"}, {"X-RateLimit-Remaining", "0"}, {"X-RateLimit-Reset-After", "4"}};
    discord.serve(kPath, lastOfBucket);
    QSignalSpy posted(&webhook, &DiscordWebhook::posted);
    webhook.post(message(NotableKind::ServerReady, QStringLiteral("first")));
    webhook.post(message(NotableKind::Crashed, QStringLiteral("second")));
    ASSERT_TRUE(posted.wait(5000));
    ASSERT_TRUE(pauses());
    EXPECT_EQ(*clock.nextWait() - clock.now(), 4000ms);
    discord.serve(kPath, HttpResponse::withStatus(204));
    // 3999 ms leave the pause 1 ms short, so the second message must still be held back.
    clock.advance(3999ms);
    EXPECT_EQ(discord.requests().size(), 1) << "posted into an empty bucket";
    clock.advance(1ms);
    ASSERT_TRUE(eventuallyEquals([&] { return posted.size(); }, 2));
    EXPECT_EQ(descriptionOf(1), QStringLiteral("second"));
}

TEST_F(DiscordWebhookTest, TriesAgainWithGrowingPausesAndGivesUpAfterItsTime)
{
    discord.serve(kPath, HttpResponse::withStatus(503));
    QSignalSpy dropped(&webhook, &DiscordWebhook::dropped);
    webhook.post(message(NotableKind::Crashed, QStringLiteral("lost")));
    ASSERT_TRUE(requestsReach(1));
    ASSERT_TRUE(pauses());
    // The first pause is 5 seconds. The second is 10, which is why 9 seconds bring nothing below
    // and one more brings the third request.
    clock.advance(5s);
    ASSERT_TRUE(requestsReach(2));
    ASSERT_TRUE(pauses());
    clock.advance(9s);
    EXPECT_EQ(discord.requests().size(), 2) << "the second pause is twice the first";
    clock.advance(1s);
    ASSERT_TRUE(requestsReach(3));

    // The bound keeps a webhook that never gives up from hanging the test: 30 steps of 5 minutes
    // are two and a half hours on the test's clock.
    for (int i = 0; i < 30 && dropped.isEmpty(); ++i) {
        const qsizetype before = discord.requests().size();
        // Each failed try ends either in another pause or in giving up, so both have to end this
        // wait.
        ASSERT_TRUE(eventuallyEquals([&] { return clock.nextWait().has_value() || !dropped.isEmpty(); }, true));
        if (!dropped.isEmpty())
            break;
        clock.advance(5min);
        // Giving up can come with the step itself, and then no further request follows. Otherwise
        // 5 minutes must be enough to end the pause, however far it has grown.
        if (dropped.isEmpty()) {
            ASSERT_TRUE(requestsReach(before + 1));
        }
    }
    ASSERT_EQ(dropped.size(), 1);
    // The second argument of dropped is the reason in words.
    EXPECT_TRUE(dropped.at(0).at(1).toString().contains(QStringLiteral("503")));
    const qsizetype tries = discord.requests().size();
    // After giving up nothing may be left on the clock or in the queue, so even an hour brings no
    // further try.
    clock.advance(1h);
    EXPECT_EQ(discord.requests().size(), tries);
    EXPECT_EQ(webhook.waiting(), 0u);
}

TEST_F(DiscordWebhookTest, SendsABurstOfOneKindAsOneMessageWithItsCount)
{
    discord.serve(kPath, HttpResponse::withStatus(204));
    QSignalSpy posted(&webhook, &DiscordWebhook::posted);
    // The first crash goes out at once; those that follow it closely are gathered.
    webhook.post(message(NotableKind::Crashed, QStringLiteral("crash 1")));
    ASSERT_TRUE(posted.wait(5000));
    // Nine more crashes, 5 seconds apart, so the clock stands 45 seconds after the first when the
    // loop ends.
    for (int crash = 2; crash <= 10; ++crash) {
        clock.advance(5s);
        webhook.post(message(NotableKind::Crashed, QStringLiteral("crash %1").arg(crash)));
    }
    webhook.post(message(NotableKind::ServerReady, QStringLiteral("ready meanwhile")));
    ASSERT_TRUE(eventuallyEquals([&] { return posted.size(); }, 2));
    EXPECT_EQ(descriptionOf(1), QStringLiteral("ready meanwhile")) << "a burst held back holds nothing else up";

    // 45 and 15 seconds make the minute after which the gathered crashes go out.
    clock.advance(15s);
    ASSERT_TRUE(eventuallyEquals([&] { return posted.size(); }, 3));
    EXPECT_EQ(discord.requests().size(), 3);
    // Crashes 2 to 10 are nine; the first was already posted and is not counted again. The text
    // ends with the latest detail.
    EXPECT_EQ(embedOf(2).value(QStringLiteral("title")).toString(), QStringLiteral("The Island\\: Crashed \\(×9\\)"));
    EXPECT_TRUE(descriptionOf(2).startsWith(QStringLiteral("9 times"))) << descriptionOf(2).toStdString();
    EXPECT_TRUE(descriptionOf(2).endsWith(QStringLiteral("crash 10"))) << descriptionOf(2).toStdString();
}

TEST_F(DiscordWebhookTest, DropsAMessageForADeletedWebhookAtOnceAndSaysWhy)
{
    QSignalSpy dropped(&webhook, &DiscordWebhook::dropped);
    webhook.post(message(NotableKind::Crashed, QStringLiteral("nobody reads this")));
    ASSERT_TRUE(dropped.wait(5000));
    EXPECT_TRUE(dropped.at(0).at(1).toString().contains(QStringLiteral("404")))
        << dropped.at(0).at(1).toString().toStdString();
    EXPECT_TRUE(dropped.at(0).at(1).toString().contains(QStringLiteral("deleted")));
    EXPECT_EQ(discord.requests().size(), 1);
    EXPECT_EQ(webhook.waiting(), 0u);
}

TEST_F(DiscordWebhookTest, SaysWhyAnUnreachableWebhookIsGivenUp)
{
    // It shares the fixture's clock, but the fixture's own webhook has posted nothing, so a wait
    // found on that clock belongs to this one. The test counts on nothing listening on port 1.
    DiscordWebhook nowhere{QUrl(QStringLiteral("https://127.0.0.1:1/api/webhooks/1/x")), network, clock};
    QSignalSpy dropped(&nowhere, &DiscordWebhook::dropped);
    nowhere.post(message(NotableKind::Crashed, QStringLiteral("unreachable")));
    // A failed connection is retried like a 503, so the clock has to be moved past the pauses
    // until the message is dropped.
    for (int i = 0; i < 40 && dropped.isEmpty(); ++i) {
        ASSERT_TRUE(eventuallyEquals([&] { return clock.nextWait().has_value() || !dropped.isEmpty(); }, true));
        clock.advance(5min);
    }
    ASSERT_EQ(dropped.size(), 1);
    EXPECT_TRUE(dropped.at(0).at(1).toString().contains(QStringLiteral("could not be reached")));
}

struct UrlCase {
    const char *name;
    const char *url;
    bool acceptable;
};

class WebhookUrlShape : public ::testing::TestWithParam<UrlCase> {};

TEST_P(WebhookUrlShape, IsHttpsWithDiscordsPath)
{
    // webhookUrlProblem returns a problem or nothing, so having no value means the address is
    // acceptable.
    EXPECT_EQ(!webhookUrlProblem(QUrl(QString::fromLatin1(GetParam().url))).has_value(), GetParam().acceptable);
}

// The refused addresses that resemble a webhook's differ from a good one in a single respect, so
// each row pins one rule. A version such as v10 in the path is optional.
INSTANTIATE_TEST_SUITE_P(Urls, WebhookUrlShape,
                         ::testing::Values(UrlCase{"Discord", "https://discord.com/api/webhooks/123/abc-DEF_9", true},
                                           UrlCase{"Versioned", "https://discord.com/api/v10/webhooks/123/abc", true},
                                           UrlCase{"OldHost", "https://discordapp.com/api/webhooks/123/abc", true},
                                           UrlCase{"PlainHttp", "http://discord.com/api/webhooks/123/abc", false},
                                           UrlCase{"NoToken", "https://discord.com/api/webhooks/123", false},
                                           UrlCase{"NotANumber", "https://discord.com/api/webhooks/abc/def", false},
                                           UrlCase{"OtherPath", "https://discord.com/channels/123/456", false},
                                           UrlCase{"WithUser", "https://me@discord.com/api/webhooks/123/abc", false},
                                           UrlCase{"NoUrl", "discord webhook", false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(WebhookUrl, IsShownWithItsTokenHidden)
{
    const QUrl url(QStringLiteral("https://discord.com/api/webhooks/123/secret-token"));
    // The mask is six dots for a token of twelve characters, so it does not give the length away.
    // The webhook's number stays readable.
    EXPECT_EQ(maskedWebhookUrl(url), QStringLiteral("https://discord.com/api/webhooks/123/••••••"));
    EXPECT_TRUE(isDiscordHost(url));
    EXPECT_TRUE(isDiscordHost(QUrl(QStringLiteral("https://ptb.discord.com/api/webhooks/1/x"))));
    // A subdomain of discord.com counts, but a host that merely begins with that name does not:
    // the end of the host decides.
    EXPECT_FALSE(isDiscordHost(QUrl(QStringLiteral("https://discord.com.evil.example/api/webhooks/1/x"))));
}

}  // namespace
