#include "server/server_command_line.h"

#include <gtest/gtest.h>

namespace {

struct ServerPathCase {
    const char *name;
    std::string installDir;
    std::string executable;
};

void PrintTo(const ServerPathCase &row, std::ostream *out) { *out << row.name; }

class ServerExecutableTest : public ::testing::TestWithParam<ServerPathCase> {};

// The path is the install directory and the server's place below it, joined as typed.
TEST_P(ServerExecutableTest, IsJoinedToTheInstallDirectoryAsTyped)
{
    EXPECT_EQ(serverCommandLine(GetParam().installDir, "TheIsland_WP", 32, false).executable, GetParam().executable);
}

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
    std::int64_t maxPlayers;
    bool noBattlEye;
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

}  // namespace
