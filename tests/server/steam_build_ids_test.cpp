#include "server/steam_build_ids.h"

#include <gtest/gtest.h>

#include <string>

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

TEST(SteamBuildIds, NamesTheManifestBelowTheInstallDirectory)
{
    EXPECT_EQ(appManifestPath("C:\\ark", "2430930"), "C:\\ark\\steamapps\\appmanifest_2430930.acf");
}

}  // namespace
