// The rules under the notifications: text made safe for Discord, the waits its
// rate limits ask for, and who came and went between two player lists.
#include "server/discord_text.h"
#include "server/notification_choices.h"
#include "server/player_sessions.h"
#include "server/webhook_rate_limit.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// The two strings are compared byte for byte, so an escape too many fails a row just as a missing
// one does.
struct SafeTextCase {
    const char *name;
    std::string text;
    std::string safe;
};

class DiscordSafeText : public ::testing::TestWithParam<SafeTextCase> {};

TEST_P(DiscordSafeText, CannotPingFormatOrHide) { EXPECT_EQ(discordSafeText(GetParam().text), GetParam().safe); }

// A zero-width space (E2 80 8B) after the @ breaks a mention, markup characters get a backslash, a
// line break becomes a space, and control characters, direction overrides and bytes that are not
// UTF-8 are dropped. In Controls the escape byte goes but its "[31m" stays as text, with the
// bracket escaped. Some literals are split because a hex escape would otherwise swallow a
// following letter or digit such as the e of "everyone".
INSTANTIATE_TEST_SUITE_P(
    Texts, DiscordSafeText,
    ::testing::Values(SafeTextCase{"PlainName", "Alice", "Alice"},
                      SafeTextCase{"Everyone", "@everyone hi",
                                   "@\xE2\x80\x8B"
                                   "everyone hi"},
                      SafeTextCase{"Here", "x@here", "x@\xE2\x80\x8Bhere"},
                      SafeTextCase{"UserMention", "<@123>",
                                   "\\<@\xE2\x80\x8B"
                                   "123\\>"},
                      SafeTextCase{"BoldAndSpoiler", "**big** ||secret||", "\\*\\*big\\*\\* \\|\\|secret\\|\\|"},
                      SafeTextCase{"MaskedLink", "[free](https://x)", "\\[free\\]\\(https\\://x\\)"},
                      SafeTextCase{"CodeAndQuote", "`x` > y", "\\`x\\` \\> y"},
                      SafeTextCase{"Backslash", "a\\b", "a\\\\b"}, SafeTextCase{"LineBreak", "a\nb", "a b"},
                      SafeTextCase{"Controls", std::string("a\x01\x1b[31mb\x7f", 9), "a\\[31mb"},
                      SafeTextCase{"BidiOverride",
                                   "a\xE2\x80\xAE"
                                   "b\xE2\x81\xA6"
                                   "c",
                                   "abc"},
                      SafeTextCase{"C1Control",
                                   "a\xC2\x85"
                                   "b",
                                   "ab"},
                      SafeTextCase{"StrayByte",
                                   "a\xFF"
                                   "b",
                                   "ab"},
                      SafeTextCase{"Japanese", "アリス", "アリス"}),
    [](const auto &info) { return std::string(info.param.name); });

// The ellipsis counts towards the limit: "abcd" cut to 3 keeps two letters and the mark. The limit
// is in characters, not bytes, as the Japanese text has five characters of three bytes each and
// keeps two.
TEST(CutToCharacters, NeverCutsInsideACharacterAndMarksTheCut)
{
    EXPECT_EQ(cutToCharacters("abc", 3), "abc");
    EXPECT_EQ(cutToCharacters("abcd", 3), "ab\xE2\x80\xA6");
    EXPECT_EQ(cutToCharacters("アリスです", 3), "アリ\xE2\x80\xA6");
}

struct LimitCase {
    const char *name;
    // Filled by position: posts left in the bucket, seconds until it resets, and seconds to wait
    // before a retry. An empty optional means the answer did not say.
    RateLimitAnswer answer;
    std::chrono::milliseconds wait;
};

class WebhookRateLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(WebhookRateLimit, WaitsAsDiscordSays)
{
    // A fixed time makes the difference exact, with no real clock running on between the two
    // calls.
    const auto now = std::chrono::system_clock::time_point(1000h);
    EXPECT_EQ(nextPostAllowed(GetParam().answer, now) - now, GetParam().wait);
}

// A reset counts only with an empty bucket, so 4 posts left means no wait despite its 2 seconds.
// Where both waits are given the longer wins, 3000 ms over 1000 ms. 1.2345 s is 1234.5 ms and
// gives 1235, not 1234. A negative wait becomes none, and the huge ones must be capped before they
// turn into whole milliseconds, which could not hold them.
INSTANTIATE_TEST_SUITE_P(
    Answers, WebhookRateLimit,
    ::testing::Values(LimitCase{"NothingSaid", {}, 0ms}, LimitCase{"BucketNotEmpty", {4, 2.0, std::nullopt}, 0ms},
                      LimitCase{"BucketEmpty", {0, 2.5, std::nullopt}, 2500ms},
                      LimitCase{"BucketEmptyWithoutReset", {0, std::nullopt, std::nullopt}, 0ms},
                      LimitCase{"RetryAfter", {std::nullopt, std::nullopt, 1.2345}, 1235ms},
                      LimitCase{"RetryAfterShorterThanReset", {0, 3.0, 1.0}, 3000ms},
                      LimitCase{"NegativeRetryAfter", {std::nullopt, std::nullopt, -5.0}, 0ms},
                      LimitCase{"HugeRetryAfter", {std::nullopt, std::nullopt, 1e12}, kLongestRateLimitWait},
                      LimitCase{"HugeReset", {0, 1e300, std::nullopt}, kLongestRateLimitWait}),
    [](const auto &info) { return std::string(info.param.name); });

// The wait is 5 s doubled for each further attempt: the fourth gives 5 * 8 = 40 s, and the seventh
// would give 320 s but stops at 300. Attempt 1000 shows that the doubling must not overflow on its
// way to the cap.
TEST(WebhookRetry, DoublesFromFiveSecondsToFiveMinutes)
{
    EXPECT_EQ(retryBackoff(1), 5s);
    EXPECT_EQ(retryBackoff(2), 10s);
    EXPECT_EQ(retryBackoff(4), 40s);
    EXPECT_EQ(retryBackoff(7), 300s);
    EXPECT_EQ(retryBackoff(1000), 300s);
}

const OnlinePlayer alice{"Alice", std::string(32, 'a')};
const OnlinePlayer bob{"Bob", std::string(32, 'b')};
const OnlinePlayer carol{"Carol", std::string(32, 'c')};

// Bob is in both lists and so in neither result.
TEST(PlayerChanges, AreTheJoinedAndTheLeftByTheirIds)
{
    const PlayerChanges changes = playerChanges({alice, bob}, {bob, carol});
    EXPECT_EQ(changes.joined, std::vector{carol});
    EXPECT_EQ(changes.left, std::vector{alice});
}

TEST(PlayerChanges, AreNoneWhenOnlyANameChanged)
{
    // The id stays and the name differs, so a comparison of whole players would report one who
    // left and one who joined.
    const OnlinePlayer renamed{"Alicia", alice.id};
    const PlayerChanges changes = playerChanges({alice}, {renamed});
    EXPECT_TRUE(changes.joined.empty());
    EXPECT_TRUE(changes.left.empty());
}

// A repeated entry must not announce the same arrival twice.
TEST(PlayerChanges, CountAPlayerListedTwiceOnce)
{
    EXPECT_EQ(playerChanges({}, {alice, alice}).joined, std::vector{alice});
}

}  // namespace

namespace {

TEST(NotificationChoices, AreStoredAsTheKindsLeftOffSoThatANewKindIsOn)
{
    const NotificationChoices defaults = NotificationChoices::defaults();
    EXPECT_EQ(offKindsText(defaults.discord), "");
    EXPECT_EQ(offKindsText(defaults.desktop), "playerJoined,playerLeft");
    // Writing the choices out and reading them back must give the same set.
    EXPECT_EQ(kindsOnExcept(offKindsText(defaults.desktop)), defaults.desktop);

    // The unknown name and the empty part between two commas are passed over, so an odd entry does
    // not spoil the kinds around it.
    const std::set<NotableKind> on = kindsOnExcept("crashed,someKindOfLater,,playerLeft");
    EXPECT_FALSE(on.contains(NotableKind::Crashed));
    EXPECT_FALSE(on.contains(NotableKind::PlayerLeft));
    EXPECT_TRUE(on.contains(NotableKind::PlayerJoined));
    // Four parts were given but two are known kinds, so exactly two are missing from the full set.
    EXPECT_EQ(on.size(), kAllNotableKinds.size() - 2);
}

}  // namespace
