/*
 * Checks how serverCommandLine builds the executable path and the argument list for starting the
 * game server. Three table-driven suites each vary one part of the input and hold the rest fixed:
 * the install directory, then the player limit with its two flags, then the optional launch
 * options. Whole argument lists are compared, so a missing, extra or reordered argument fails a
 * case.
 */
#include "server/server_command_line.h"

#include "support/launch_options.h"

#include <gtest/gtest.h>

namespace {

struct ServerPathCase {
    const char *name;
    std::string installDir;
    std::string executable;
};

// GoogleTest finds this overload through the type's namespace and prints the row's name in failure
// messages, in place of the raw bytes of the struct.
void PrintTo(const ServerPathCase &row, std::ostream *out) { *out << row.name; }

class ServerExecutableTest : public ::testing::TestWithParam<ServerPathCase> {};

// The path is the install directory and the server's place below it, joined as typed.
TEST_P(ServerExecutableTest, IsJoinedToTheInstallDirectoryAsTyped)
{
    EXPECT_EQ(serverCommandLine(GetParam().installDir, "TheIsland_WP", 32, false).executable, GetParam().executable);
}

// A backslash is put before ShooterGame even if the directory already ends in one, so that case
// gets two in a row, and an empty directory gives a path that begins with a backslash.
INSTANTIATE_TEST_SUITE_P(
    InstallDirs, ServerExecutableTest,
    ::testing::Values(ServerPathCase{"NoTrailingBackslash", "D:\\ark",
                                     "D:\\ark\\ShooterGame\\Binaries\\Win64\\ArkAscendedServer.exe"},
                      ServerPathCase{"TrailingBackslashDoubled", "D:\\ark\\",
                                     "D:\\ark\\\\ShooterGame\\Binaries\\Win64\\ArkAscendedServer.exe"},
                      ServerPathCase{"Empty", "", "\\ShooterGame\\Binaries\\Win64\\ArkAscendedServer.exe"}),
    [](const auto &info) { return std::string(info.param.name); });

struct ArgumentsCase {
    const char *name;
    // 64 bits wide, so that a limit such as 5000000000, which does not fit in 32 bits, reaches the
    // URL unchanged.
    std::int64_t maxPlayers;
    bool noBattlEye;
    // Decides whether the limit is also passed as -WinLiveMaxPlayers; the MaxPlayers part of the
    // URL is there either way.
    bool maxPlayersChosen;
    std::vector<std::string> arguments;
};

void PrintTo(const ArgumentsCase &row, std::ostream *out) { *out << row.name; }

class ServerArgumentsTest : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(ServerArgumentsTest, CarryThePlayerLimitAndTheBattlEyeChoice)
{
    EXPECT_EQ(serverCommandLine("D:\\ark", "TheIsland_WP", GetParam().maxPlayers, GetParam().noBattlEye,
                                GetParam().maxPlayersChosen)
                  .arguments,
              GetParam().arguments);
}

// The limit is written as given, with no clamping: -5 and 5000000000 both appear in the URL as
// they are. With both flags set, -NoBattlEye comes before -WinLiveMaxPlayers.
INSTANTIATE_TEST_SUITE_P(
    Limits, ServerArgumentsTest,
    ::testing::Values(
        ArgumentsCase{"Default", 32, false, false, {"TheIsland_WP?listen?MaxPlayers=32"}},
        ArgumentsCase{"NoBattlEye", 32, true, false, {"TheIsland_WP?listen?MaxPlayers=32", "-NoBattlEye"}},
        ArgumentsCase{
            "Chosen", 70, true, true, {"TheIsland_WP?listen?MaxPlayers=70", "-NoBattlEye", "-WinLiveMaxPlayers=70"}},
        ArgumentsCase{
            "ChosenWithBattlEye", 100, false, true, {"TheIsland_WP?listen?MaxPlayers=100", "-WinLiveMaxPlayers=100"}},
        ArgumentsCase{"Negative", -5, false, false, {"TheIsland_WP?listen?MaxPlayers=-5"}},
        ArgumentsCase{"Large", 5000000000, false, false, {"TheIsland_WP?listen?MaxPlayers=5000000000"}}),
    [](const auto &info) { return std::string(info.param.name); });

struct OptionsCase {
    const char *name;
    ServerLaunchOptions options;
    std::vector<std::string> arguments;
};

void PrintTo(const OptionsCase &row, std::ostream *out) { *out << row.name; }

class ServerLaunchOptionsTest : public ::testing::TestWithParam<OptionsCase> {};

// The chosen options follow the existing arguments in a fixed order, the game port among the URL options.
TEST_P(ServerLaunchOptionsTest, FollowTheExistingArguments)
{
    // Both flags are true and the limit is 70, so each list starts from the same base arguments
    // and any further difference comes from the options.
    EXPECT_EQ(serverCommandLine("D:\\ark", "TheIsland_WP", 70, true, true, GetParam().options).arguments,
              GetParam().arguments);
}

// Combines the options that other cases set one at a time, so that a single case can fix their
// order among each other.
ServerLaunchOptions everything()
{
    ServerLaunchOptions options = withMods({928102, 929420}, {931000});
    options.clusterId = "k3x9a0q2m7c1z8w4";
    options.clusterFolder = "D:\\ark\\cluster";
    options.gamePort = 7779;
    options.allPlatforms = true;
    return options;
}

const std::string kUrl = "TheIsland_WP?listen?MaxPlayers=70";

// Mod ids keep the order they were given in. A port that is set is written even when it is 7777,
// and a cluster folder without a cluster id is dropped. In the last two cases an id with a space
// in it is left out whole, while a folder with a quote is left out alone and its id stays.
INSTANTIATE_TEST_SUITE_P(
    Options, ServerLaunchOptionsTest,
    ::testing::Values(
        OptionsCase{"None", {}, {kUrl, "-NoBattlEye", "-WinLiveMaxPlayers=70"}},
        OptionsCase{
            "Mods", withMods({929420, 928102}), {kUrl, "-NoBattlEye", "-WinLiveMaxPlayers=70", "-mods=929420,928102"}},
        OptionsCase{"PassiveMods",
                    withMods({}, {931000}),
                    {kUrl, "-NoBattlEye", "-WinLiveMaxPlayers=70", "-passivemods=931000"}},
        OptionsCase{"Cluster",
                    inCluster("MyCluster_1"),
                    {kUrl, "-NoBattlEye", "-WinLiveMaxPlayers=70", "-clusterid=MyCluster_1"}},
        OptionsCase{"ClusterWithFolder",
                    inCluster("MyCluster_1", "\\\\nas\\cluster"),
                    {kUrl, "-NoBattlEye", "-WinLiveMaxPlayers=70", "-clusterid=MyCluster_1",
                     "-ClusterDirOverride=\\\\nas\\cluster"}},
        OptionsCase{
            "FolderWithoutCluster", inCluster("", "D:\\cluster"), {kUrl, "-NoBattlEye", "-WinLiveMaxPlayers=70"}},
        OptionsCase{"GamePort", onPort(7779), {kUrl + "?Port=7779", "-NoBattlEye", "-WinLiveMaxPlayers=70"}},
        OptionsCase{
            "DefaultGamePortStored", onPort(7777), {kUrl + "?Port=7777", "-NoBattlEye", "-WinLiveMaxPlayers=70"}},
        OptionsCase{
            "AllPlatforms", onAllPlatforms(), {kUrl, "-NoBattlEye", "-WinLiveMaxPlayers=70", "-ServerPlatform=ALL"}},
        OptionsCase{"Everything",
                    everything(),
                    {kUrl + "?Port=7779", "-NoBattlEye", "-WinLiveMaxPlayers=70", "-mods=928102,929420",
                     "-passivemods=931000", "-clusterid=k3x9a0q2m7c1z8w4", "-ClusterDirOverride=D:\\ark\\cluster",
                     "-ServerPlatform=ALL"}},
        // Values that reach this far without their checks still add nothing of their own.
        OptionsCase{
            "ClusterIdWithAnotherOption", inCluster("a -NoBattlEye"), {kUrl, "-NoBattlEye", "-WinLiveMaxPlayers=70"}},
        OptionsCase{"FolderWithAQuote",
                    inCluster("a", "D:\\c\" -NoBattlEye"),
                    {kUrl, "-NoBattlEye", "-WinLiveMaxPlayers=70", "-clusterid=a"}}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace
