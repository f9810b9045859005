// The player limit and the map that the server starts with, as stored.
#include "hosting/command_runner.h"
#include "console/console_lines.h"
#include "app/home_page.h"
#include "server/server_launch_options.h"
#include "preferences/preference_keys.h"
#include "preferences/preference_store.h"
#include "preferences/settings_service.h"

#include "support/fake_child_control.h"
#include "support/home_page_driver.h"

#include <QAbstractButton>
#include <QDialog>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

struct StoredLaunchCase {
    const char *name;
    std::optional<std::string> map;
    std::optional<std::int64_t> maxPlayers;
    QStringList expectedArguments;
};

void PrintTo(const StoredLaunchCase &launchCase, std::ostream *out) { *out << launchCase.name; }

class StoredLaunchOptionsTest : public ::testing::TestWithParam<StoredLaunchCase> {
protected:
    void SetUp() override { forgetLaunchOptions(); }
    void TearDown() override { forgetLaunchOptions(); }

    static void forgetLaunchOptions()
    {
        PreferenceStore &store = loadedPreferenceStore();
        store.remove(preference_keys::serverMap.name);
        store.remove(preference_keys::maxPlayers.name);
        SettingsService settings(store);
        settings.commandPath("");
        settings.server(firstServerId).noBattlEye(false);
    }

    FakeChild child;
};

// Presses "Run Server" on a new home screen, confirms its notice and waits
// until the stand-in for the server has run and ended.
void runServerFromAHomeScreen(const FakeChild &child)
{
    MyHomePage home;
    home.show();
    ASSERT_TRUE(QTest::qWaitFor([&home] { return home.hasSettingsService(); }, 5000));
    QTest::mouseClick(buttonLabelled(&home, QStringLiteral("Run Server")), Qt::LeftButton);
    QDialog *notice = shownDialog(&home, QStringLiteral("runServerDialog"));
    ASSERT_NE(notice, nullptr);
    QTest::mouseClick(buttonLabelled(notice, QStringLiteral("Run Server")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return child.hasRun() && !home.isBusy(); }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([] { return runningChildren() == 0; }, 10000));
}

// The notice before a start can be left without starting the server: its Cancel, Escape or its close button.
enum class LeaveNotice { Cancel, Escape, Close };

class RunServerNoticeTest : public ::testing::TestWithParam<LeaveNotice> {
protected:
    FakeChild child;
};

TEST_P(RunServerNoticeTest, IsLeftWithoutStartingTheServer)
{
    MyHomePage home;
    home.show();
    ASSERT_TRUE(QTest::qWaitFor([&home] { return home.hasSettingsService(); }, 5000));
    QTest::mouseClick(buttonLabelled(&home, QStringLiteral("Run Server")), Qt::LeftButton);
    QPointer<QDialog> notice = shownDialog(&home, QStringLiteral("runServerDialog"));
    ASSERT_NE(notice, nullptr);
    switch (GetParam()) {
    case LeaveNotice::Cancel:
        ASSERT_NE(buttonLabelled(notice, QStringLiteral("Cancel")), nullptr);
        QTest::mouseClick(buttonLabelled(notice, QStringLiteral("Cancel")), Qt::LeftButton);
        break;
    case LeaveNotice::Escape:
        QTest::keyClick(notice, Qt::Key_Escape);
        break;
    case LeaveNotice::Close:
        notice->close();
        break;
    }
    EXPECT_TRUE(QTest::qWaitFor([&notice] { return !notice || !notice->isVisible(); }, 5000));
    QCoreApplication::processEvents();
    EXPECT_FALSE(child.hasRun());
    EXPECT_FALSE(home.isBusy());
}

INSTANTIATE_TEST_SUITE_P(Ways, RunServerNoticeTest,
                         ::testing::Values(LeaveNotice::Cancel, LeaveNotice::Escape, LeaveNotice::Close));

TEST_P(StoredLaunchOptionsTest, ComposeTheServersFirstArgument)
{
    const StoredLaunchCase &launchCase = GetParam();
    PreferenceStore &store = loadedPreferenceStore();
    SettingsService settings(store);
    const QString installDir = child.directory() + QStringLiteral("/server");
    settings.server(firstServerId).appInstallDir(installDir.toStdString());
    if (launchCase.map)
        store.setText(preference_keys::serverMap.name, *launchCase.map);
    if (launchCase.maxPlayers)
        settings.server(firstServerId).maxPlayers(*launchCase.maxPlayers);
    FakeChild::installAt(installDir + QStringLiteral("/ShooterGame/Binaries/Win64/ArkAscendedServer.exe"));

    ASSERT_NO_FATAL_FAILURE(runServerFromAHomeScreen(child));

    EXPECT_EQ(child.arguments(), launchCase.expectedArguments);
}

INSTANTIATE_TEST_SUITE_P(
    Stored, StoredLaunchOptionsTest,
    ::testing::Values(
        StoredLaunchCase{"Defaults", std::nullopt, std::nullopt, {"TheIsland_WP?listen?MaxPlayers=32"}},
        StoredLaunchCase{
            "OtherMapAndLimit", "Ragnarok_WP", 50, {"Ragnarok_WP?listen?MaxPlayers=50", "-WinLiveMaxPlayers=50"}},
        StoredLaunchCase{"CustomMap", "Amissa_WP", 70, {"Amissa_WP?listen?MaxPlayers=70", "-WinLiveMaxPlayers=70"}},
        StoredLaunchCase{
            "NegativeLimitAsStored", std::nullopt, -5, {"TheIsland_WP?listen?MaxPlayers=-5", "-WinLiveMaxPlayers=-5"}},
        // A map put into the store by hand cannot add URL options or arguments.
        StoredLaunchCase{"MapWithOptions",
                         "TheIsland_WP?ServerAdminPassword=x",
                         std::nullopt,
                         {"TheIsland_WP?listen?MaxPlayers=32"}},
        StoredLaunchCase{
            "MapWithSpace", "TheIsland_WP -NoBattlEye", std::nullopt, {"TheIsland_WP?listen?MaxPlayers=32"}},
        StoredLaunchCase{"MapWithQuote", "TheIsland_WP\"", std::nullopt, {"TheIsland_WP?listen?MaxPlayers=32"}},
        StoredLaunchCase{"EmptyMap", "", std::nullopt, {"TheIsland_WP?listen?MaxPlayers=32"}}),
    [](const auto &info) { return std::string(info.param.name); });

// The mods, the cluster, the game port and the platforms as stored reach the
// server that the home screen's Run starts, after the arguments it had before.
class StoredExtraOptionsTest : public ::testing::Test {
protected:
    void SetUp() override { forget(); }
    void TearDown() override { forget(); }

    static void forget()
    {
        PreferenceStore &store = loadedPreferenceStore();
        for (std::string_view key :
             {preference_keys::mods.name, preference_keys::passiveMods.name, preference_keys::clusterEnabled.name,
              preference_keys::clusterId.name, preference_keys::clusterFolder.name, preference_keys::gamePort.name,
              preference_keys::allPlatforms.name, preference_keys::serverMap.name, preference_keys::maxPlayers.name})
            store.remove(key);
        SettingsService settings(store);
        settings.commandPath("");
        settings.server(firstServerId).noBattlEye(false);
    }

    FakeChild child;
};

TEST_F(StoredExtraOptionsTest, ReachTheServerThatRunStarts)
{
    PreferenceStore &store = loadedPreferenceStore();
    SettingsService settings(store);
    const QString installDir = child.directory() + QStringLiteral("/server");
    settings.server(firstServerId).appInstallDir(installDir.toStdString());
    settings.server(firstServerId).mods({929420, 928102});
    settings.server(firstServerId).passiveMods({931000});
    settings.server(firstServerId).clusterEnabled(true);
    settings.server(firstServerId).clusterId("k3x9a0q2m7c1z8w4");
    settings.server(firstServerId).clusterFolder("D:\\ark\\cluster");
    settings.server(firstServerId).gamePort(7779);
    settings.server(firstServerId).allPlatforms(true);
    FakeChild::installAt(installDir + QStringLiteral("/ShooterGame/Binaries/Win64/ArkAscendedServer.exe"));

    ASSERT_NO_FATAL_FAILURE(runServerFromAHomeScreen(child));

    EXPECT_EQ(child.arguments(), (QStringList{"TheIsland_WP?listen?MaxPlayers=32?Port=7779", "-mods=929420,928102",
                                              "-passivemods=931000", "-clusterid=k3x9a0q2m7c1z8w4",
                                              "-ClusterDirOverride=D:\\ark\\cluster", "-ServerPlatform=ALL"}));
}

struct MapNameCase {
    const char *name;
    std::string_view map;
    bool valid;
};

class MapNameTest : public ::testing::TestWithParam<MapNameCase> {};

TEST_P(MapNameTest, TellsClassNamesFromAnythingElse) { EXPECT_EQ(isServerMapName(GetParam().map), GetParam().valid); }

INSTANTIATE_TEST_SUITE_P(
    Names, MapNameTest,
    ::testing::Values(MapNameCase{"Official", "ScorchedEarth_WP", true}, MapNameCase{"Digits", "Map2_WP", true},
                      MapNameCase{"Empty", "", false}, MapNameCase{"QuestionMark", "TheIsland_WP?Port=1", false},
                      MapNameCase{"Space", "The Island", false}, MapNameCase{"Tab", "The\tIsland", false},
                      MapNameCase{"DoubleQuote", "\"TheIsland_WP", false}, MapNameCase{"SingleQuote", "Isle'", false},
                      MapNameCase{"Dash", "-NoBattlEye", false}, MapNameCase{"Path", "..\\Maps", false},
                      MapNameCase{"NonAscii", "Ïsland", false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MapNames, AreAtMostSixtyFourCharactersLong)
{
    EXPECT_TRUE(isServerMapName(std::string(64, 'A')));
    EXPECT_FALSE(isServerMapName(std::string(65, 'A')));
}

TEST(OfficialServerMaps, AreAllValidNames)
{
    for (std::string_view map : officialServerMaps)
        EXPECT_TRUE(isServerMapName(map)) << map;
}

}  // namespace
