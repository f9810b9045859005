// The restart times a host types, the warnings before a restart, and the
// remote console's player list and chat command.
#include "server/player_list.h"
#include "server/restart_times.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// nullopt means that the text is refused, while an empty RestartTimes is a valid text that names
// no times. The two must stay distinct.
struct TimesCase {
    const char *text;
    std::optional<RestartTimes> times;
};

class RestartTimesText : public ::testing::TestWithParam<TimesCase> {};

TEST_P(RestartTimesText, ReadsOnlyTimesOfDay)
{
    EXPECT_EQ(parseRestartTimes(GetParam().text), GetParam().times) << GetParam().text;
}

// Times are minutes since midnight: 16:30 is 16 * 60 + 30 = 990, and 23:59 is 1439. "16:30,
// 04:00,4:00" gives {240, 990}, so the result is sorted and a time named twice is kept once.
// Commas and spaces separate times; a semicolon or one malformed time refuses the whole text.
INSTANTIATE_TEST_SUITE_P(Texts, RestartTimesText,
                         ::testing::Values(TimesCase{"", RestartTimes{}}, TimesCase{" , ", RestartTimes{}},
                                           TimesCase{"04:00", RestartTimes{240}}, TimesCase{"4:00", RestartTimes{240}},
                                           TimesCase{"16:30, 04:00,4:00", RestartTimes{240, 990}},
                                           TimesCase{"0:00 23:59", RestartTimes{0, 1439}},
                                           TimesCase{"24:00", std::nullopt}, TimesCase{"04:60", std::nullopt},
                                           TimesCase{"04:0", std::nullopt}, TimesCase{"004:00", std::nullopt},
                                           TimesCase{"04.00", std::nullopt}, TimesCase{"04:00pm", std::nullopt},
                                           TimesCase{":30", std::nullopt}, TimesCase{"04:00; 05:00", std::nullopt}));

// The written form has two digits for the hour, so 240 becomes "04:00". The second check goes
// there and back: 5 is written as "00:05" and read as 5 again.
TEST(RestartTimesText, WritesWhatItReads)
{
    EXPECT_EQ(restartTimesText({0, 240, 990}), "00:00, 04:00, 16:30");
    EXPECT_EQ(parseRestartTimes(restartTimesText({5, 1439})), (RestartTimes{5, 1439}));
}

// leftAtNextWarning takes the time left now and gives the time left at the next warning: the
// largest of 15, 5 and 1 minutes that is strictly smaller, or 0 when none is. Being strict
// matters, because exactly 15 minutes would otherwise lead to 15 again and the countdown would
// stand still.
TEST(RestartWarnings, ComeAt15And5And1MinutesWhateverIsLeftAtTheStart)
{
    EXPECT_EQ(leftAtNextWarning(15min), 5min);
    EXPECT_EQ(leftAtNextWarning(5min), 1min);
    EXPECT_EQ(leftAtNextWarning(1min), 0s);
    // A restart planned late warns with what is left, then goes on as usual.
    EXPECT_EQ(leftAtNextWarning(9min + 30s), 5min);
    EXPECT_EQ(leftAtNextWarning(40s), 0s);
    EXPECT_EQ(leftAtNextWarning(2h), 15min);
    // Part of a minute is rounded up: 9.5 minutes are announced as 10, and 10 seconds as 1 rather
    // than 0.
    EXPECT_EQ(warningMinutes(9min + 30s), 10);
    EXPECT_EQ(warningMinutes(15min), 15);
    EXPECT_EQ(warningMinutes(10s), 1);
}

// Both ids have 32 hexadecimal digits, the length isPlayerId asks for. With an id of another
// length, the rows built from it below would no longer count as players.
const std::string kAliceId = "0002b9a6c2514a4b8e0a9f1e5c3d7a21";
const std::string kBobId = "00020f3e4d5c6b7a8f9e0d1c2b3a4f5e";

TEST(PlayerList, ReadsTheGamesAnswer)
{
    EXPECT_TRUE(parsePlayerList("No Players Connected ").empty());
    EXPECT_TRUE(parsePlayerList("").empty());
    // A name may hold commas itself, so the id is what follows the last one: "Bob, the Builder"
    // stays whole. The trailing space, the carriage return and the empty line are ignored.
    EXPECT_EQ(parsePlayerList("0. Alice, " + kAliceId + "\n1. Bob, the Builder, " + kBobId + " \r\n\n"),
              (std::vector<OnlinePlayer>{{"Alice", kAliceId}, {"Bob, the Builder", kBobId}}));
    // Lines of another shape are no players.
    EXPECT_TRUE(parsePlayerList("Server received, But no response!!\n. x, y\n0 Alice, 1\n0. Alice,\n").empty());
}

// What ListPlayers may answer, and what it says of who is online.
struct PlayerListCase {
    const char *name;
    std::string answer;
    // Nobody and NotAList both come with no players, but only Nobody says that the server is
    // empty. A caller that looked at the players alone would take an error text for an empty
    // server.
    PlayerListAnswer::Kind kind;
    std::vector<OnlinePlayer> players;
};

// GoogleTest finds this function through the argument's namespace and prints the row's name in
// place of the struct's raw bytes.
void PrintTo(const PlayerListCase &row, std::ostream *out) { *out << row.name; }

class PlayerListAnswers : public ::testing::TestWithParam<PlayerListCase> {};

TEST_P(PlayerListAnswers, SayWhoIsOnlineOnlyWhenTheyAreAList)
{
    const PlayerListAnswer read = readPlayerList(GetParam().answer);
    EXPECT_EQ(read.kind, GetParam().kind);
    EXPECT_EQ(read.players, GetParam().players);
}

using Kind = PlayerListAnswer::Kind;

// A row starts only with the next number in turn, and a line that doesn't start one belongs to the
// name before it, with the line break turned into a space. So a second row numbered 0 ends up
// inside Alice's name, and only the last id counts. In the row with control characters, the escape
// sequence goes as a whole and the tab becomes a space, which leaves "Alice !". Its literal is
// split because "ce" would otherwise be read as more digits of the hexadecimal escape before it.
INSTANTIATE_TEST_SUITE_P(
    Answers, PlayerListAnswers,
    ::testing::Values(PlayerListCase{"Nobody", "No Players Connected", Kind::Nobody, {}},
                      PlayerListCase{
                          "NobodyWithTrailingSpaceAndLineBreak", "No Players Connected \r\n", Kind::Nobody, {}},
                      PlayerListCase{"EmptyAnswer", "", Kind::NotAList, {}},
                      PlayerListCase{"OnlyWhiteSpace", " \n", Kind::NotAList, {}},
                      PlayerListCase{"ErrorText", "Server received, But no response!! ", Kind::NotAList, {}},
                      PlayerListCase{"Garbage", std::string("\x01\xff\xfe?? 0.", 8), Kind::NotAList, {}},
                      PlayerListCase{"NobodyAndMore", "No Players Connected\nLogin failed", Kind::NotAList, {}},
                      PlayerListCase{"IdOfAnotherForm", "0. Alice, 0002aaaa\n", Kind::NotAList, {}},
                      PlayerListCase{"IdWithATab", "0. Alice, " + kAliceId + "\tx\n", Kind::NotAList, {}},
                      PlayerListCase{"IdThatIsACommand", "0. Alice, " + kAliceId + "; DoExit\n", Kind::NotAList, {}},
                      PlayerListCase{"Players",
                                     "0. Alice, " + kAliceId + "\n1. Bob, the Builder, " + kBobId + "\n",
                                     Kind::Players,
                                     {{"Alice", kAliceId}, {"Bob, the Builder", kBobId}}},
                      PlayerListCase{"ControlCharactersAndBidiOverridesLeftOutOfNames",
                                     "0. A\x1b[31ml\x07i\xc2\x9b\xe2\x80\xae"
                                     "ce\t!, " +
                                         kAliceId + "\n",
                                     Kind::Players,
                                     {{"Alice !", kAliceId}}},
                      // A line break in a name continues its row: "Eve\n1. Mallory" is one player.
                      PlayerListCase{"ALineBreakInANameMakesNoRow",
                                     "0. Eve\n1. Mallory, " + kAliceId + "\n1. Bob, " + kBobId + "\n",
                                     Kind::Players,
                                     {{"Eve 1. Mallory", kAliceId}, {"Bob", kBobId}}},
                      // Nor can a name lend its row another player's id.
                      PlayerListCase{"ANameThatHoldsAnIdKeepsItsOwn",
                                     "0. Eve, " + kBobId + "\nX, " + kAliceId + "\n",
                                     Kind::Players,
                                     {{"Eve, " + kBobId + " X", kAliceId}}},
                      PlayerListCase{"RowsNumberedOutOfOrderAreOneRow",
                                     "0. Alice, " + kAliceId + "\n0. Bob, " + kBobId + "\n",
                                     Kind::Players,
                                     {{"Alice, " + kAliceId + " 0. Bob", kBobId}}}),
    [](const auto &info) { return std::string(info.param.name); });

// Letter case doesn't matter. The refused ids include one of 31 digits, one of 33, and two of the
// right length that hold a "g" or a tab.
TEST(PlayerList, IdsHaveTheGamesForm)
{
    EXPECT_TRUE(isPlayerId(kAliceId));
    EXPECT_TRUE(isPlayerId("0002B9A6C2514A4B8E0A9F1E5C3D7A21"));
    for (const std::string id :
         {"", "0002aaaa", "0002b9a6c2514a4b8e0a9f1e5c3d7a2", "0002b9a6c2514a4b8e0a9f1e5c3d7a21f",
          "0002b9a6c2514a4b8e0a9f1e5c3d7a2g", "0002b9a6c2514a4b8e0a9f1e5c3d7a\t1", "76561198000000000"})
        EXPECT_FALSE(isPlayerId(id)) << id;
}

// A line break becomes a space, so "DoExit" on a second line stays part of the message and can't
// stand as a command of its own. A message of white space only gives no command at all.
TEST(ServerChat, KeepsTheMessageOneCommand)
{
    EXPECT_EQ(serverChatCommand("Restart in 5 minutes"), "ServerChat Restart in 5 minutes");
    EXPECT_EQ(serverChatCommand("line one\nDoExit"), "ServerChat line one DoExit");
    EXPECT_EQ(serverChatCommand(" \r\n\t "), std::nullopt);
}

}  // namespace
