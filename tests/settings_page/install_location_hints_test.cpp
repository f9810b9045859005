// What the hints under the SteamCMD and install directory fields say.
#include "settings_page/install_location_hints.h"

#include "support/fake_child_control.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kServerBelowInstallDir = QStringLiteral("/ShooterGame/Binaries/Win64/ArkAscendedServer.exe");

struct HintCase {
    const char *name;
    const char *installedFile;  // below the temporary folder; nullptr for none
    const char *fieldText;  // below the temporary folder, with "\" as typed on Windows
    bool steamCmdField;
    QString expected;
};

void PrintTo(const HintCase &hintCase, std::ostream *out) { *out << hintCase.name; }

class InstallLocationHintTest : public ::testing::TestWithParam<HintCase> {};

TEST_P(InstallLocationHintTest, SaysWhatTheFolderHolds)
{
    const HintCase &hintCase = GetParam();
    QTemporaryDir disk;
    ASSERT_TRUE(disk.isValid());
    if (hintCase.installedFile)
        FakeChild::installAt(disk.filePath(QString::fromUtf8(hintCase.installedFile)));
    const std::string text = (disk.path() + QString::fromUtf8(hintCase.fieldText)).toStdString();

    EXPECT_EQ(hintCase.steamCmdField ? steamCmdDirectoryHint(text) : serverDirectoryHint(text), hintCase.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, InstallLocationHintTest,
    ::testing::Values(
        HintCase{"SteamCmdPresent", "steamcmd/steamcmd.exe", "\\steamcmd", true, "steamcmd.exe found"},
        HintCase{"SteamCmdPresentTrailingSeparator", "steamcmd/steamcmd.exe", "\\steamcmd\\", true,
                 "steamcmd.exe found"},
        HintCase{"SteamCmdMissing", nullptr, "\\steamcmd", true, "SteamCMD will be downloaded here"},
        HintCase{"SteamCmdElsewhere", "other/steamcmd.exe", "\\steamcmd", true, "SteamCMD will be downloaded here"},
        // A folder of that name is no executable.
        HintCase{"SteamCmdFolderNotFile", "steamcmd/steamcmd.exe/placeholder", "\\steamcmd", true,
                 "SteamCMD will be downloaded here"},
        HintCase{"ServerPresent", "server/ShooterGame/Binaries/Win64/ArkAscendedServer.exe", "\\server", false,
                 "server installed (build found)"},
        HintCase{"ServerPresentTrailingSeparator", "server/ShooterGame/Binaries/Win64/ArkAscendedServer.exe",
                 "\\server\\", false, "server installed (build found)"},
        HintCase{"ServerMissing", nullptr, "\\server", false, "no server here yet"},
        HintCase{"OnlyPartOfAServer", "server/ShooterGame/Saved/Config/WindowsServer/GameUserSettings.ini", "\\server",
                 false, "no server here yet"}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace
