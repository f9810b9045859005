// What a host may type for the mods, the cluster and its folder: only what
// cannot add options or arguments of its own to the server's command line.
#include "server/server_launch_options.h"

#include <gtest/gtest.h>

namespace {

// A row with a problem expects no ids, as a text is taken as a whole or not at all.
struct ModListCase {
    const char *name;
    std::string_view text;
    ModIds ids;
    std::optional<ModListProblem> problem;
};

void PrintTo(const ModListCase &row, std::ostream *out) { *out << row.name; }

class ModListText : public ::testing::TestWithParam<ModListCase> {};

// Compares the ids of refused texts as well: "123,-NoBattlEye" begins with a good id and still has
// to give an empty list.
TEST_P(ModListText, ReadsOnlyProjectIds)
{
    const ModList list = parseModIds(GetParam().text);
    EXPECT_EQ(list.problem, GetParam().problem);
    EXPECT_EQ(list.ids, GetParam().ids);
}

// Ids run from 1 to 2147483647, the largest signed 32-bit value, and one more is out of range. A
// number too long for 64 bits is out of range as well, not "no number", so an overflow must not
// pass for a wrong character. Spaces are dropped around a piece but not within it: "1, ,2" has an
// empty piece in the middle, while a text of nothing but spaces is an empty list without a
// problem. Of "3,1,3,2,1" the first of each id stays, giving 3, 1, 2.
INSTANTIATE_TEST_SUITE_P(
    Texts, ModListText,
    ::testing::Values(ModListCase{"Empty", "", {}, std::nullopt}, ModListCase{"OnlySpaces", "  ", {}, std::nullopt},
                      ModListCase{"One", "928102", {928102}, std::nullopt},
                      ModListCase{"OrderKept", "929420,928102", {929420, 928102}, std::nullopt},
                      ModListCase{"SpacesAroundCommasDropped", " 929420 , 928102\t", {929420, 928102}, std::nullopt},
                      ModListCase{"RepeatsDroppedKeepingTheFirst", "3,1,3,2,1", {3, 1, 2}, std::nullopt},
                      ModListCase{"LeadingZerosRead", "007", {7}, std::nullopt},
                      ModListCase{"LargestId", "2147483647", {2147483647}, std::nullopt},
                      ModListCase{"AnotherOptionAfterASpace", "123 -NoBattlEye", {}, ModListProblem::NotANumber},
                      ModListCase{"AnotherOptionAfterAComma", "123,-NoBattlEye", {}, ModListProblem::NotANumber},
                      ModListCase{"Quote", "1,2\"", {}, ModListProblem::NotANumber},
                      ModListCase{"Letters", "abc", {}, ModListProblem::NotANumber},
                      ModListCase{"Negative", "-1", {}, ModListProblem::NotANumber},
                      ModListCase{"Plus", "+1", {}, ModListProblem::NotANumber},
                      ModListCase{"SpaceWithinAnId", "92 8102", {}, ModListProblem::NotANumber},
                      ModListCase{"SemicolonSeparated", "1;2", {}, ModListProblem::NotANumber},
                      ModListCase{"UrlOption", "1?Port=1", {}, ModListProblem::NotANumber},
                      ModListCase{"FullWidthDigits", "\xEF\xBC\x91", {}, ModListProblem::NotANumber},
                      ModListCase{"TwoCommas", "1,,2", {}, ModListProblem::EmptyPiece},
                      ModListCase{"OnlySpaceBetweenCommas", "1, ,2", {}, ModListProblem::EmptyPiece},
                      ModListCase{"LeadingComma", ",1", {}, ModListProblem::EmptyPiece},
                      ModListCase{"TrailingComma", "1,2,", {}, ModListProblem::EmptyPiece},
                      ModListCase{"OnlyAComma", ",", {}, ModListProblem::EmptyPiece},
                      ModListCase{"Zero", "0", {}, ModListProblem::OutOfRange},
                      ModListCase{"PastTheLargestId", "2147483648", {}, ModListProblem::OutOfRange},
                      ModListCase{"Huge", "99999999999999999999999999", {}, ModListProblem::OutOfRange}),
    [](const auto &info) { return std::string(info.param.name); });

// Can share its suite name with the parameterized tests above, because those are registered with
// their prefix, as Texts/ModListText.
TEST(ModListText, IsWrittenAsTheServerTakesItAndReadBack)
{
    EXPECT_EQ(modIdsText({}), "");
    EXPECT_EQ(modIdsText({929420}), "929420");
    EXPECT_EQ(modIdsText({929420, 928102}), "929420,928102");
    // What is written has to be read back unchanged: the order stays as given rather than sorted,
    // and the largest id survives the round trip.
    EXPECT_EQ(parseModIds(modIdsText({5, 2147483647, 1})).ids, (ModIds{5, 2147483647, 1}));
}

// An empty optional in problem means that the id is accepted.
struct ClusterIdCase {
    const char *name;
    std::string id;
    std::optional<ClusterIdProblem> problem;
};

void PrintTo(const ClusterIdCase &row, std::ostream *out) { *out << row.name; }

class ClusterIds : public ::testing::TestWithParam<ClusterIdCase> {};

// The id is judged as typed. Nothing is trimmed or replaced, so a space is a problem rather than
// something to repair.
TEST_P(ClusterIds, AreLettersDigitsDashesAndUnderscores)
{
    EXPECT_EQ(clusterIdProblem(GetParam().id), GetParam().problem);
}

// An id has 1 to 64 characters: 64 pass and 65 are too long. Dashes and underscores are accepted
// after the first character but not as the first, since "-NoBattlEye" consists of permitted
// characters and would still read as an option of its own. Letters outside ASCII are refused.
INSTANTIATE_TEST_SUITE_P(Ids, ClusterIds,
                         ::testing::Values(ClusterIdCase{"Proposed", "k3x9a0q2m7c1z8w4", std::nullopt},
                                           ClusterIdCase{"DashesAndUnderscores", "My-Cluster_2", std::nullopt},
                                           ClusterIdCase{"Digit", "7", std::nullopt},
                                           ClusterIdCase{"Longest", std::string(64, 'a'), std::nullopt},
                                           ClusterIdCase{"Empty", "", ClusterIdProblem::Empty},
                                           ClusterIdCase{"TooLong", std::string(65, 'a'), ClusterIdProblem::TooLong},
                                           ClusterIdCase{"Space", "my cluster", ClusterIdProblem::Character},
                                           ClusterIdCase{"AnotherOption", "a -NoBattlEye", ClusterIdProblem::Character},
                                           ClusterIdCase{"Quote", "a\"", ClusterIdProblem::Character},
                                           ClusterIdCase{"SingleQuote", "a'b", ClusterIdProblem::Character},
                                           ClusterIdCase{"UrlOption", "a?Port=1", ClusterIdProblem::Character},
                                           ClusterIdCase{"Equals", "a=b", ClusterIdProblem::Character},
                                           ClusterIdCase{"Tab", "a\tb", ClusterIdProblem::Character},
                                           ClusterIdCase{"NonAscii", "cl\xC3\xBCster", ClusterIdProblem::Character},
                                           ClusterIdCase{"LeadingDash", "-NoBattlEye", ClusterIdProblem::Character},
                                           ClusterIdCase{"LeadingUnderscore", "_a", ClusterIdProblem::Character}),
                         [](const auto &info) { return std::string(info.param.name); });

// Unlike a cluster id, a folder may be empty and may hold characters outside ASCII.
struct ClusterFolderCase {
    const char *name;
    std::string folder;
    std::optional<ClusterFolderProblem> problem;
};

void PrintTo(const ClusterFolderCase &row, std::ostream *out) { *out << row.name; }

// "D:\" and `count` times `character`, appended piece by piece: GCC 12 warns
// falsely about a literal + a temporary string.
std::string folderOf(int count, const char *character)
{
    // The prefix has three characters, so a count of 257 gives 260 in all and 258 gives 261.
    std::string folder = "D:\\";
    for (int i = 0; i < count; ++i)
        folder += character;
    // count is the number of characters, not bytes: a three-byte character repeated 257 times
    // gives 3 + 771 = 774 bytes.
    return folder;
}

class ClusterFolders : public ::testing::TestWithParam<ClusterFolderCase> {};

// Spaces get a problem of their own, apart from other refused characters, so the two can be told
// apart by whoever shows the message.
TEST_P(ClusterFolders, AreOneArgumentWithoutQuotesOrSpaces)
{
    EXPECT_EQ(clusterFolderProblem(GetParam().folder), GetParam().problem);
}

// The limit is 260 characters, counted after decoding: the 774 bytes of the multibyte case pass,
// 261 plain letters do not. Spaces outside ASCII count as spaces, and text that is not valid UTF-8
// is refused. The Nul case gives its length of 6, because without it the string would end at the
// zero and become an ordinary path. A hex escape takes in every hex digit that follows, so the
// texts with one go on with "z" or "-" instead of "b".
INSTANTIATE_TEST_SUITE_P(
    Folders, ClusterFolders,
    ::testing::Values(ClusterFolderCase{"Empty", "", std::nullopt},
                      ClusterFolderCase{"Drive", "D:\\ark\\cluster", std::nullopt},
                      ClusterFolderCase{"Share", "\\\\nas\\ark-cluster", std::nullopt},
                      ClusterFolderCase{"TrailingBackslash", "D:\\cluster\\", std::nullopt},
                      ClusterFolderCase{"Japanese", "D:\\\xE3\x82\xAF\xE3\x83\xA9\xE3\x82\xB9\xE3\x82\xBF",
                                        std::nullopt},
                      ClusterFolderCase{"Longest", folderOf(257, "a"), std::nullopt},
                      ClusterFolderCase{"LongestInCharactersNotBytes", folderOf(257, "\xE3\x82\xAF"), std::nullopt},
                      ClusterFolderCase{"TooLong", folderOf(258, "a"), ClusterFolderProblem::TooLong},
                      ClusterFolderCase{"Space", "C:\\Program Files\\ark", ClusterFolderProblem::Space},
                      ClusterFolderCase{"AnotherOption", "D:\\c -NoBattlEye", ClusterFolderProblem::Space},
                      ClusterFolderCase{"NoBreakSpace", "D:\\a\xC2\xA0-b", ClusterFolderProblem::Space},
                      ClusterFolderCase{"IdeographicSpace", "D:\\a\xE3\x80\x80-b", ClusterFolderProblem::Space},
                      ClusterFolderCase{"Quote", "D:\\c\" -NoBattlEye", ClusterFolderProblem::Character},
                      ClusterFolderCase{"QuoteAtTheEnd", "D:\\c\"", ClusterFolderProblem::Character},
                      ClusterFolderCase{"Tab", "D:\\a\tb", ClusterFolderProblem::Character},
                      ClusterFolderCase{"NewLine", "D:\\a\nb", ClusterFolderProblem::Character},
                      ClusterFolderCase{"Nul", std::string("D:\\a\0b", 6), ClusterFolderProblem::Character},
                      ClusterFolderCase{"LineSeparator", "D:\\a\xE2\x80\xA8z", ClusterFolderProblem::Character},
                      ClusterFolderCase{"CutUtf8", "D:\\a\xE3\x82", ClusterFolderProblem::Character},
                      ClusterFolderCase{"OverlongUtf8Quote", "D:\\a\xC0\xA2", ClusterFolderProblem::Character}),
    [](const auto &info) { return std::string(info.param.name); });

// The port is 64 bits wide so that a row can hold numbers that do not fit a port.
struct GamePortCase {
    const char *name;
    std::int64_t port;
    std::optional<std::uint16_t> gamePort;
};

void PrintTo(const GamePortCase &row, std::ostream *out) { *out << row.name; }

class GamePorts : public ::testing::TestWithParam<GamePortCase> {};

// The result is either the same number as a 16-bit port or nothing. A number out of range is not
// moved to the nearest port.
TEST_P(GamePorts, AreTheUnprivilegedPorts) { EXPECT_EQ(gamePortOf(GetParam().port), GetParam().gamePort); }

// Accepts 1024 to 65535. The range has to be checked before the number is narrowed: 65536 + 7777
// cut to 16 bits is 7777 again, and -7777 becomes 57759, so both would pass as good ports
// afterwards.
INSTANTIATE_TEST_SUITE_P(Ports, GamePorts,
                         ::testing::Values(GamePortCase{"Default", 7777, 7777}, GamePortCase{"Lowest", 1024, 1024},
                                           GamePortCase{"Highest", 65535, 65535},
                                           GamePortCase{"WellKnown", 1023, std::nullopt},
                                           GamePortCase{"Zero", 0, std::nullopt},
                                           GamePortCase{"Negative", -7777, std::nullopt},
                                           GamePortCase{"PastSixteenBits", 65536 + 7777, std::nullopt}),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
