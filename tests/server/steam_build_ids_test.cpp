#include "server/steam_build_ids.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

const std::string kManifest = R"("AppState"
{
	"appid"		"2430930"
	"name"		"ARK Survival Ascended Dedicated Server"
	"StateFlags"		"4"
	"installdir"		"ARK Survival Ascended Dedicated Server"
	"buildid"		"16601413"
	"InstalledDepots"
	{
		"2430931"
		{
			"manifest"		"4475386513306591185"
			"size"		"11574404383"
		}
	}
	"UserConfig"
	{
		"language"		"english"
	}
}
)";

// As SteamCMD prints it: its own lines, then the block, then more of its own.
const std::string kAppInfoPrint = R"(Redirecting stderr to 'C:\steamcmd\logs\stderr.txt'
Logging in user 'anonymous' [U:1:0] to Steam Public...OK
AppID : 2430930, change number : 27140000/0, last change : Fri Dec 11 18:03:16 2026
"2430930"
{
	"common"
	{
		"name"		"ARK Survival Ascended Dedicated Server"
		"buildid"		"111"
	}
	"depots"
	{
		"2430931"
		{
			"manifests"
			{
				"public"
				{
					"gid"		"4475386513306591185"
				}
			}
		}
		"branches"
		{
			"betatest"
			{
				"buildid"		"16700000"
				"pwdrequired"		"1"
			}
			"public"
			{
				"buildid"		"16650021"
				"timeupdated"		"1765476196"
			}
		}
	}
}
Unloading Steam API...OK
)";

TEST(SteamBuildIds, ReadsTheInstalledBuildFromTheAppManifest) { EXPECT_EQ(installedBuildId(kManifest), "16601413"); }

TEST(SteamBuildIds, ReadsThePublicBranchBuildFromSteamCmdsOutput)
{
    EXPECT_EQ(publicBuildId(kAppInfoPrint, "2430930"), "16650021");
    EXPECT_EQ(publicBuildId(kAppInfoPrint, "2430931"), std::nullopt);
}

struct BrokenCase {
    const char *name;
    std::string text;
};

void PrintTo(const BrokenCase &row, std::ostream *out) { *out << row.name; }

class SteamBuildIdsOfBrokenText : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(SteamBuildIdsOfBrokenText, GiveNothing)
{
    EXPECT_EQ(installedBuildId(GetParam().text), std::nullopt);
    EXPECT_EQ(publicBuildId(GetParam().text, "2430930"), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SteamBuildIdsOfBrokenText,
    ::testing::Values(BrokenCase{"Empty", ""},
                      BrokenCase{"CutInsideTheBlock", kManifest.substr(0, kManifest.find("\"buildid\"") + 12) +
                                                          kAppInfoPrint.substr(0, kAppInfoPrint.find("16650021"))},
                      BrokenCase{"NestedTooDeep", "\"AppState\" " + std::string(100, '{') + std::string(100, '}')},
                      BrokenCase{"OnlyOpeningBraces", "\"2430930\" " + std::string(10000, '{')},
                      BrokenCase{"UnclosedQuote", "\"AppState\" { \"buildid\" \"123"},
                      BrokenCase{"NotKeyValues", "Connecting anonymously to Steam Public...FAILED (No Connection)"}),
    [](const auto &info) { return std::string(info.param.name); });

// The block SteamCMD prints for an app id, naming `build` as the public branch's.
std::string appInfoBlock(const std::string &build)
{
    return "\"2430930\"\n{\n\t\"depots\"\n\t{\n\t\t\"branches\"\n\t\t{\n\t\t\t\"public\"\n\t\t\t{\n"
           "\t\t\t\t\"buildid\"\t\t\"" +
           build + "\"\n\t\t\t}\n\t\t}\n\t}\n}\n";
}

// SteamCMD asked twice in one run: its first answer is often empty or cut.
struct PrintedCase {
    const char *name;
    std::string output;
    std::optional<std::string> build;
};

void PrintTo(const PrintedCase &row, std::ostream *out) { *out << row.name; }

class PublicBuildOfTwoAnswers : public ::testing::TestWithParam<PrintedCase> {};

TEST_P(PublicBuildOfTwoAnswers, IsTheFirstCompleteOne)
{
    EXPECT_EQ(publicBuildId(GetParam().output, "2430930"), GetParam().build);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, PublicBuildOfTwoAnswers,
    ::testing::Values(PrintedCase{"FirstEmptySecondWhole", "\"2430930\"\n{\n}\n" + kAppInfoPrint, "16650021"},
                      PrintedCase{"FirstCutSecondWhole",
                                  kAppInfoPrint.substr(0, kAppInfoPrint.find("\"branches\"")) + kAppInfoPrint,
                                  "16650021"},
                      PrintedCase{"FirstWithoutABuildSecondWhole", appInfoBlock("") + appInfoBlock("200"), "200"},
                      PrintedCase{"FirstWholeSecondEmpty", appInfoBlock("200") + "\"2430930\" { }", "200"},
                      PrintedCase{"BothWholeFirstCounts", appInfoBlock("200") + appInfoBlock("300"), "200"},
                      PrintedCase{"BothEmpty", "\"2430930\" { }\n\"2430930\" { }\n", std::nullopt},
                      PrintedCase{"EmptyBuild", appInfoBlock(""), std::nullopt},
                      PrintedCase{"LettersForABuild", appInfoBlock("abc"), std::nullopt},
                      PrintedCase{"CommandForABuild", appInfoBlock("../x; rm"), std::nullopt},
                      PrintedCase{"SignedBuild", appInfoBlock("-200"), std::nullopt},
                      PrintedCase{"BuildTooLongToBeOne", appInfoBlock(std::string(21, '9')), std::nullopt},
                      PrintedCase{"LeadingZerosLeftOut", appInfoBlock("00200"), "200"},
                      PrintedCase{"BuildZero", appInfoBlock("000"), "0"}),
    [](const auto &info) { return std::string(info.param.name); });

class InstalledBuildOfAManifest : public ::testing::TestWithParam<std::pair<const char *, const char *>> {};

TEST_P(InstalledBuildOfAManifest, IsANumberOrNothing)
{
    const std::string manifest = std::string("\"AppState\"\n{\n\t\"buildid\"\t\t\"") + GetParam().first + "\"\n}\n";
    const char *build = GetParam().second;
    EXPECT_EQ(installedBuildId(manifest), build ? std::optional<std::string>(build) : std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Builds, InstalledBuildOfAManifest,
                         ::testing::Values(std::pair<const char *, const char *>{"16601413", "16601413"},
                                           std::pair<const char *, const char *>{"0100", "100"},
                                           std::pair<const char *, const char *>{"", nullptr},
                                           std::pair<const char *, const char *>{"abc", nullptr},
                                           std::pair<const char *, const char *>{"../x; rm", nullptr},
                                           std::pair<const char *, const char *>{" 123", nullptr},
                                           std::pair<const char *, const char *>{"12a", nullptr}));

struct OrderCase {
    const char *candidate;
    const char *installed;
    bool newer;
};

TEST(SteamBuildIds, ComparesBuildsAsNumbers)
{
    for (const OrderCase &row :
         {OrderCase{"200", "100", true}, OrderCase{"100", "200", false}, OrderCase{"100", "100", false},
          OrderCase{"10000000", "9999999", true}, OrderCase{"9999999", "10000000", false}, OrderCase{"1", "0", true}})
        EXPECT_EQ(isNewerBuild(row.candidate, row.installed), row.newer) << row.candidate << " after " << row.installed;
}

TEST(SteamBuildIds, NamesTheManifestBelowTheInstallDirectory)
{
    EXPECT_EQ(appManifestPath("C:\\ark", "2430930"), "C:\\ark\\steamapps\\appmanifest_2430930.acf");
}

}  // namespace
