// The restart times a host types, the warnings before a restart, and the
// remote console's player list and chat command.
#include "server/player_list.h"
#include "server/restart_times.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Refused text gives nullopt, while text that holds no times gives an empty list, so a blank field
// is valid input.
struct TimesCase {
    const char *text;
    std::optional<RestartTimes> times;
};

class RestartTimesText : public ::testing::TestWithParam<TimesCase> {};

TEST_P(RestartTimesText, ReadsOnlyTimesOfDay)
{
    EXPECT_EQ(parseRestartTimes(GetParam().text), GetParam().times) << GetParam().text;
}

// Times are minutes after midnight, sorted and without duplicates: 16:30 is 16 * 60 + 30 = 990,
// and 04:00 and 4:00 both give 240, so three entries become {240, 990}. One bad part refuses the
// whole text.
INSTANTIATE_TEST_SUITE_P(Texts, RestartTimesText,
                         ::testing::Values(TimesCase{"", RestartTimes{}}, TimesCase{" , ", RestartTimes{}},
                                           TimesCase{"04:00", RestartTimes{240}}, TimesCase{"4:00", RestartTimes{240}},
                                           TimesCase{"16:30, 04:00,4:00", RestartTimes{240, 990}},
                                           TimesCase{"0:00 23:59", RestartTimes{0, 1439}},
                                           TimesCase{"24:00", std::nullopt}, TimesCase{"04:60", std::nullopt},
                                           TimesCase{"04:0", std::nullopt}, TimesCase{"004:00", std::nullopt},
                                           TimesCase{"04.00", std::nullopt}, TimesCase{"04:00pm", std::nullopt},
                                           TimesCase{":30", std::nullopt}, TimesCase{"04:00; 05:00", std::nullopt}));

TEST(RestartTimesText, WritesWhatItReads)
{
    EXPECT_EQ(restartTimesText({0, 240, 990}), "00:00, 04:00, 16:30");
    EXPECT_EQ(parseRestartTimes(restartTimesText({5, 1439})), (RestartTimes{5, 1439}));
}

TEST(RestartWarnings, ComeAt15And5And1MinutesWhateverIsLeftAtTheStart)
{
    // The next warning is the largest of 15, 5 and 1 minutes that is strictly less than what is
    // left, or zero once none remains, so 15 minutes left leads to 5.
    EXPECT_EQ(leftAtNextWarning(15min), 5min);
    EXPECT_EQ(leftAtNextWarning(5min), 1min);
    EXPECT_EQ(leftAtNextWarning(1min), 0s);
    // A restart planned late warns with what is left, then goes on as usual.
    EXPECT_EQ(leftAtNextWarning(9min + 30s), 5min);
    EXPECT_EQ(leftAtNextWarning(40s), 0s);
    EXPECT_EQ(leftAtNextWarning(2h), 15min);
    // Part minutes are rounded up, so 9.5 minutes is announced as 10 and the last 10 seconds as 1,
    // not 0.
    EXPECT_EQ(warningMinutes(9min + 30s), 10);
    EXPECT_EQ(warningMinutes(15min), 15);
    EXPECT_EQ(warningMinutes(10s), 1);
}

TEST(PlayerList, ReadsTheGamesAnswer)
{
    EXPECT_TRUE(parsePlayerList("No Players Connected ").empty());
    EXPECT_TRUE(parsePlayerList("").empty());
    // A name may hold commas itself, so the id is what follows the last one. The space and
    // carriage return after it are dropped.
    EXPECT_EQ(parsePlayerList("0. Alice, 0002aaaa\n1. Bob, the Builder, 0002bbbb \r\n\n"),
              (std::vector<OnlinePlayer>{{"Alice", "0002aaaa"}, {"Bob, the Builder", "0002bbbb"}}));
    // Lines of another shape are no players.
    EXPECT_TRUE(parsePlayerList("Server received, But no response!!\n. x, y\n0 Alice, 1\n0. Alice,\n").empty());
}

TEST(ServerChat, KeepsTheMessageOneCommand)
{
    EXPECT_EQ(serverChatCommand("Restart in 5 minutes"), "ServerChat Restart in 5 minutes");
    // The line break becomes a space, so DoExit stays part of the message instead of standing on a
    // line of its own.
    EXPECT_EQ(serverChatCommand("line one\nDoExit"), "ServerChat line one DoExit");
    EXPECT_EQ(serverChatCommand(" \r\n\t "), std::nullopt);
}

}  // namespace
