#include "hosting/command_runner.h"
#include "console/console_lines.h"
#include "app/home_page.h"
#include "app/install_dialog.h"
#include "preferences/preference_store.h"
#include "preferences/settings_service.h"

#include "server/process_registry.h"
#include "support/fake_child_control.h"
#include "support/home_page_driver.h"

#include <QAbstractButton>
#include <QDialog>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kServerBelowInstallDir = QStringLiteral("/ShooterGame/Binaries/Win64/ArkAscendedServer.exe");

class ServerLaunchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SettingsService settings(loadedPreferenceStore());
        settings.server(firstServerId).appInstallDir("");
        settings.commandPath("");
        settings.server(firstServerId).noBattlEye(false);
        loadedPreferenceStore().remove("maxPlayers");
    }

    void TearDown() override { loadedPreferenceStore().remove("maxPlayers"); }

    std::unique_ptr<MyHomePage> openHomePage()
    {
        auto home = std::make_unique<MyHomePage>();
        home->show();
        EXPECT_TRUE(QTest::qWaitFor([&home] { return home->hasSettingsService(); }, 5000));
        return home;
    }

    // Presses "Run Server" and confirms the notice.
    void launch(MyHomePage &home)
    {
        QAbstractButton *runServer = buttonLabelled(&home, QStringLiteral("Run Server"));
        ASSERT_TRUE(runServer);
        QTest::mouseClick(runServer, Qt::LeftButton);
        QDialog *notice = shownDialog(&home, QStringLiteral("runServerDialog"));
        ASSERT_TRUE(notice);
        EXPECT_EQ(notice->windowTitle(), QStringLiteral("Before you start the server"));
        QAbstractButton *confirm = buttonLabelled(notice, QStringLiteral("Run Server"));
        ASSERT_TRUE(confirm && confirm->isEnabled());
        QTest::mouseClick(confirm, Qt::LeftButton);
    }

    static void waitForChildren()
    {
        ASSERT_TRUE(QTest::qWaitFor([] { return runningChildren() == 0; }, 10000));
        QCoreApplication::processEvents();
    }

    FakeChild child;
    const QString installDir = child.directory() + QStringLiteral("/server");
};

struct LaunchCase {
    const char *name;
    bool installDirStored;
    bool noBattlEye;
    QStringList expectedArguments;
    // The stored player limit, as an older version or a hand-edited file may hold it; none when empty.
    const char *maxPlayers = "";
    // Added to the stored install directory as typed.
    const char *installDirSuffix = "";
};

void PrintTo(const LaunchCase &launchCase, std::ostream *out) { *out << launchCase.name; }

class ServerLaunchArguments : public ServerLaunchTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(ServerLaunchArguments, StartsTheServerBelowTheInstallDirectory)
{
    const LaunchCase &launchCase = GetParam();
    SettingsService settings(loadedPreferenceStore());
    // Without an install directory the SteamCMD directory stands in for it.
    const QString typedInstallDir = installDir + QLatin1String(launchCase.installDirSuffix);
    (launchCase.installDirStored ? settings.server(firstServerId).appInstallDir(typedInstallDir.toStdString())
                                 : settings.commandPath(typedInstallDir.toStdString()));
    settings.server(firstServerId).noBattlEye(launchCase.noBattlEye);
    if (*launchCase.maxPlayers)
        loadedPreferenceStore().setText("maxPlayers", launchCase.maxPlayers);
    FakeChild::installAt(installDir + kServerBelowInstallDir);
    child.setOutput("Server started\r\n");

    auto home = openHomePage();
    launch(*home);
    waitForChildren();

    EXPECT_EQ(child.arguments(), launchCase.expectedArguments);
    EXPECT_EQ(home->consoleLines().entries(), (QStringList{"Run Server.", "Application Directory: " + typedInstallDir,
                                                           "app id: 2430930", "Server started"}));
    EXPECT_FALSE(home->isConsoleVisible());
    EXPECT_FALSE(home->isBusy());
}

INSTANTIATE_TEST_SUITE_P(
    Launch, ServerLaunchArguments,
    ::testing::Values(
        LaunchCase{"WithBattlEye", true, false, {"TheIsland_WP?listen?MaxPlayers=32"}},
        LaunchCase{"WithoutBattlEye", true, true, {"TheIsland_WP?listen?MaxPlayers=32", "-NoBattlEye"}},
        LaunchCase{"FallsBackToSteamCmdDirectory", false, false, {"TheIsland_WP?listen?MaxPlayers=32"}},
        LaunchCase{
            "StoredPlayerLimit", true, false, {"TheIsland_WP?listen?MaxPlayers=70", "-WinLiveMaxPlayers=70"}, "70"},
        LaunchCase{"NegativePlayerLimitPassedAsStored",
                   true,
                   false,
                   {"TheIsland_WP?listen?MaxPlayers=-5", "-WinLiveMaxPlayers=-5"},
                   "-5"},
        // The separator is doubled, as composed; the file system reads it as one.
        LaunchCase{"InstallDirWithTrailingBackslash", true, false, {"TheIsland_WP?listen?MaxPlayers=32"}, "", "\\"}),
    [](const auto &info) { return std::string(info.param.name); });

// The game settings screen stores the BattlEye choice after this home screen
// was made: the launch uses the choice as it is at the launch, and the status
// area says what the server got.
TEST_F(ServerLaunchTest, UsesTheLaunchSettingsAsTheyAreWhenTheServerStarts)
{
    SettingsService settings(loadedPreferenceStore());
    settings.server(firstServerId).appInstallDir(installDir.toStdString());
    FakeChild::installAt(installDir + kServerBelowInstallDir);
    child.setWaitAfterOutput(std::chrono::milliseconds(200));
    auto home = openHomePage();
    settings.server(firstServerId).noBattlEye(true);
    settings.server(firstServerId).maxPlayers(10);

    launch(*home);
    ASSERT_TRUE(QTest::qWaitFor([&home] { return !home->processes().entries().isEmpty(); }, 5000));
    EXPECT_EQ(home->processes().entries()[0].startedWith, QStringLiteral("TheIsland_WP, 10 players, BattlEye off"));
    waitForChildren();
    EXPECT_EQ(child.arguments(),
              (QStringList{"TheIsland_WP?listen?MaxPlayers=10", "-NoBattlEye", "-WinLiveMaxPlayers=10"}));
}

TEST_F(ServerLaunchTest, MissingServerGivesOneErrorLineWithoutTheArguments)
{
    SettingsService(loadedPreferenceStore()).server(firstServerId).appInstallDir(installDir.toStdString());
    auto home = openHomePage();
    launch(*home);
    ASSERT_TRUE(QTest::qWaitFor([&home] { return home->consoleLines().size() == 4; }, 10000));

    const QStringList lines = home->consoleLines().entries();
    EXPECT_EQ(lines.mid(0, 3), (QStringList{"Run Server.", "Application Directory: " + installDir, "app id: 2430930"}));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("Error: "))) << lines[3].toStdString();
    EXPECT_TRUE(
        lines[3].contains(installDir + QStringLiteral("\\ShooterGame\\Binaries\\Win64\\ArkAscendedServer.exe")));
    EXPECT_FALSE(lines[3].contains(QStringLiteral("MaxPlayers")));
    EXPECT_FALSE(home->isBusy());
}

// It says so in a dialog as well, which offers the install.
TEST_F(ServerLaunchTest, MissingServerIsNamedWithItsInstallOffered)
{
    SettingsService(loadedPreferenceStore()).server(firstServerId).appInstallDir(installDir.toStdString());
    auto home = openHomePage();
    launch(*home);

    QDialog *told = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (told = shownDialog(home.get(), QStringLiteral("noServerInstalledDialog"))) != nullptr; }, 10000));
    const QString text = static_cast<QMessageBox *>(told)->text();
    EXPECT_TRUE(text.startsWith(QStringLiteral("No server is installed in this directory: ") + installDir +
                                QStringLiteral("\\ShooterGame\\Binaries\\Win64\\ArkAscendedServer.exe is not there.")))
        << text.toStdString();
    QTest::mouseClick(buttonLabelled(told, QStringLiteral("Install Server")), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&home] { return shownInstallDialog(*home) != nullptr; }, 5000));
}

// One server runs from an install directory at a time (a second could not
// open its ports): a launch after the first server has ended starts another.
TEST_F(ServerLaunchTest, ALaunchAfterTheServerHasEndedStartsItAgain)
{
    SettingsService(loadedPreferenceStore()).server(firstServerId).appInstallDir(installDir.toStdString());
    FakeChild::installAt(installDir + kServerBelowInstallDir);
    child.setOutput("up");
    auto home = openHomePage();
    launch(*home);
    waitForChildren();
    launch(*home);
    waitForChildren();
    EXPECT_EQ(home->consoleLines().entries().count(QStringLiteral("up")), 2);
}

// The child outlives its home screen: its output and its end must touch nothing of
// the screen (AddressSanitizer fails the test on a use after free) and show up in no
// other home screen, and the runner still cleans up after the child.
TEST_F(ServerLaunchTest, OutputOfAClosedHomeScreenIsShownNowhere)
{
    SettingsService(loadedPreferenceStore()).server(firstServerId).appInstallDir(installDir.toStdString());
    FakeChild::installAt(installDir + kServerBelowInstallDir);
    child.setOutput("nobody reads this\r\n");
    auto beneath = openHomePage();
    auto home = openHomePage();
    launch(*home);
    home.reset();
    waitForChildren();
    EXPECT_TRUE(child.hasRun());
    EXPECT_TRUE(beneath->consoleLines().entries().isEmpty())
        << beneath->consoleLines().entries().join(u'|').toStdString();
}

TEST_F(ServerLaunchTest, RunServerInTheNoticeIsDisabledWhileAnInstallRuns)
{
    const QString steamCmdDir = child.directory() + QStringLiteral("/steamcmd");
    FakeChild::installAt(steamCmdDir + QStringLiteral("/steamcmd.exe"));
    SettingsService settings(loadedPreferenceStore());
    settings.commandPath(steamCmdDir.toStdString());
    settings.server(firstServerId).appInstallDir(installDir.toStdString());
    settings.useAnonymousAccess(true);
    auto home = openHomePage();
    InstallDialog *install = openInstallDialog(*home);
    ASSERT_TRUE(install);
    buttonLabelled(install, QStringLiteral("Confirm and Run"))->click();
    ASSERT_TRUE(home->isBusy());

    // The notice drawn while busy, as when a press on "Run Server" was still on its way.
    QAbstractButton *runServer = buttonLabelled(home.get(), QStringLiteral("Run Server"));
    EXPECT_FALSE(runServer->isEnabled());
    emit runServer->clicked();
    QDialog *notice = shownDialog(home.get(), QStringLiteral("runServerDialog"));
    ASSERT_TRUE(notice);
    QAbstractButton *confirm = buttonLabelled(notice, QStringLiteral("Run Server"));
    ASSERT_TRUE(confirm);
    EXPECT_FALSE(confirm->isEnabled());
    notice->close();

    waitForChildren();
    ASSERT_TRUE(QTest::qWaitFor([&home] { return !home->isBusy(); }, 10000));
    settings.useAnonymousAccess(false);
}

}  // namespace
