#include "server/steamcmd_command_line.h"

#include <gtest/gtest.h>

namespace {

struct DirectoryCase {
    const char *name;
    std::string commandPathText;
    std::string directory;
};

void PrintTo(const DirectoryCase &row, std::ostream *out) { *out << row.name; }

class SteamCmdDirectoryTest : public ::testing::TestWithParam<DirectoryCase> {};

TEST_P(SteamCmdDirectoryTest, EndsInExactlyOneBackslash)
{
    const std::string directory = steamCmdDirectory(GetParam().commandPathText);
    EXPECT_EQ(directory, GetParam().directory);
    EXPECT_EQ(steamCmdExecutable(directory), GetParam().directory + "steamcmd.exe");
    EXPECT_EQ(steamCmdArchive(directory), GetParam().directory + "steamcmd.zip");
}

INSTANTIATE_TEST_SUITE_P(Texts, SteamCmdDirectoryTest,
                         ::testing::Values(DirectoryCase{"NoTrailingBackslash", "C:\\steamcmd", "C:\\steamcmd\\"},
                                           DirectoryCase{"TrailingBackslash", "C:\\steamcmd\\", "C:\\steamcmd\\"},
                                           DirectoryCase{"Empty", "", "\\"},
                                           // Only a backslash counts as the separator; a slash is kept and one added.
                                           DirectoryCase{"TrailingSlash", "C:/steamcmd/", "C:/steamcmd/\\"},
                                           DirectoryCase{"SpacesKept", " D:\\Steam CMD ", " D:\\Steam CMD \\"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(SteamCmdDownload, AsksTheHostForTheWindowsArchive)
{
    EXPECT_EQ(steamCmdDownloadUrl("steamcdn-a.akamaihd.net"),
              "https://steamcdn-a.akamaihd.net/client/installer/steamcmd.zip");
    EXPECT_EQ(steamCmdDownloadUrl("127.0.0.1:8443"), "https://127.0.0.1:8443/client/installer/steamcmd.zip");
}

TEST(SteamCmdCommandLine, HasTheEightOrTenArgumentForm)
{
    const CommandLine anonymous =
        steamCmdInstallCommandLine("C:\\steamcmd\\steamcmd.exe", "D:\\ark", {true, "user", "pass", "123"});
    EXPECT_EQ(anonymous.executable, "C:\\steamcmd\\steamcmd.exe");
    EXPECT_EQ(anonymous.arguments, (std::vector<std::string>{"+login", "anonymous", "+force_install_dir", "D:\\ark",
                                                             "+app_update", "2430930", "validate", "+quit"}));

    const CommandLine account = steamCmdInstallCommandLine("x.exe", "", {false, "user", "", ""});
    EXPECT_EQ(account.arguments, (std::vector<std::string>{"+login", "user", "", "", "+force_install_dir", "",
                                                           "+app_update", "2430930", "validate", "+quit"}));
}

TEST(SteamCmdCommandLine, AsksForTheAppInformationTwiceInOneRun)
{
    // The first answer after the cache is renewed is often empty or cut.
    EXPECT_EQ(steamCmdAppInfoCommandLine("C:\\steamcmd\\steamcmd.exe").arguments,
              (std::vector<std::string>{"+login", "anonymous", "+app_info_update", "1", "+app_info_print", "2430930",
                                        "+app_info_print", "2430930", "+quit"}));
}

}  // namespace
