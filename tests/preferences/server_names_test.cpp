// The servers' names and game ports, as the port checks take them.
#include "preferences/memory_preference_store.h"
#include "preferences/server_names.h"
#include "preferences/settings_service.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

TEST(StoredServerPorts, NameEachServerWithThePortItStartsOn)
{
    MemoryPreferenceStore store;
    SettingsService settings(store);
    settings.server(firstServerId).gamePort(7779);
    settings.addServer("");
    const ServerId outOfRange = settings.addServer("");
    settings.server(outOfRange).name("Ragnarok");
    settings.server(outOfRange).gamePort(80);
    const ServerId removed = settings.addServer("");
    const ServerId named = settings.addServer("");
    settings.server(named).name("Center");
    settings.server(named).gamePort(7779);
    settings.addServer("");
    settings.removeServer(removed);

    const std::vector<ServerPorts> ports = storedServerPorts(settings);
    // An unnamed server keeps its name when one before it goes.
    const std::vector<std::pair<std::string, std::uint16_t>> expected{
        {"Server 1", 7779}, {"Server 2", 7777}, {"Ragnarok", 7777}, {"Center", 7779}, {"Server 6", 7777},
    };
    ASSERT_EQ(ports.size(), expected.size());
    for (std::size_t i = 0; i < ports.size(); ++i) {
        EXPECT_EQ(ports[i].name, expected[i].first);
        EXPECT_EQ(ports[i].gamePort, expected[i].second);
        EXPECT_EQ(ports[i].rconPort, std::nullopt);
    }
}

struct SharedFolderCase {
    const char *name;
    std::string installDir;
    // Which server of the list has that folder; none: no other server.
    std::optional<std::size_t> position;
};

void PrintTo(const SharedFolderCase &folder, std::ostream *out) { *out << folder.name; }

class ServerInstalledIn : public ::testing::TestWithParam<SharedFolderCase> {};

// The first server has no directory of its own and so SteamCMD's; the second
// is installed in C:\ark\second; the one asked for is the third.
TEST_P(ServerInstalledIn, FindsTheServerWhoseFolderItIsHoweverItIsSpelled)
{
    MemoryPreferenceStore store;
    SettingsService settings(store);
    settings.commandPath("C:\\steamcmd");
    const ServerId second = settings.addServer("C:\\ark\\second");
    const ServerId third = settings.addServer("C:\\ark\\third");
    const std::vector<ServerId> ids{firstServerId, second, third};

    const std::optional<ServerId> found = serverInstalledIn(settings, GetParam().installDir, third);
    const std::optional<std::size_t> position = GetParam().position;
    EXPECT_EQ(found, position ? std::optional<ServerId>(ids[*position]) : std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Folders, ServerInstalledIn,
                         ::testing::Values(SharedFolderCase{"SameSpelling", "C:\\ark\\second", 1},
                                           SharedFolderCase{"OtherCaseAndSeparators", "c:/ARK/Second/", 1},
                                           SharedFolderCase{"SteamCmdsForTheFirst", "C:\\steamcmd", 0},
                                           SharedFolderCase{"EmptyIsSteamCmds", "", 0},
                                           SharedFolderCase{"ItsOwnFolderIsNoOthers", "C:\\ark\\third", std::nullopt},
                                           SharedFolderCase{"AFolderBelowIsAnother", "C:\\ark\\second\\inner",
                                                            std::nullopt}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ShownServerName, NamesTheOnlyServerOnlyWhenTheHostDid)
{
    MemoryPreferenceStore store;
    SettingsService settings(store);
    EXPECT_EQ(shownServerName(settings, firstServerId), QString());
    settings.server(firstServerId).name("Island");
    EXPECT_EQ(shownServerName(settings, firstServerId), QStringLiteral("Island"));
    settings.server(firstServerId).name("");
    const ServerId second = settings.addServer("D:\\ark");
    EXPECT_EQ(shownServerName(settings, firstServerId), QStringLiteral("Server 1"));
    EXPECT_EQ(shownServerName(settings, second), QStringLiteral("Server 2"));
}

TEST(ChosenServer, IsTheFirstOnceTheChosenOneIsRemoved)
{
    MemoryPreferenceStore store;
    SettingsService settings(store);
    EXPECT_EQ(settings.chosenServer(), firstServerId);
    const ServerId second = settings.addServer("D:\\ark");
    settings.chosenServer(second);
    EXPECT_EQ(settings.chosenServer(), second);
    settings.removeServer(second);
    EXPECT_EQ(settings.chosenServer(), firstServerId);
    // An id put in by hand that names no server.
    settings.chosenServer(42);
    EXPECT_EQ(settings.chosenServer(), firstServerId);
}

// A folder reached through a link is the folder itself: Add Server and
// Settings refuse it, naming the server installed there.
TEST(InstallDirTakenReason, NamesTheServerWhoseFolderALinkLeadsTo)
{
#if defined(Q_OS_WIN)
    GTEST_SKIP() << "QFile::link makes shortcuts on Windows, not links the file system follows.";
#endif
    QTemporaryDir root;
    const QString island = root.path() + QStringLiteral("/island");
    const QString link = root.path() + QStringLiteral("/island-link");
    ASSERT_TRUE(QDir().mkpath(island));
    ASSERT_TRUE(QFile::link(island, link));
    MemoryPreferenceStore store;
    SettingsService settings(store);
    settings.commandPath("C:\\steamcmd");
    const ServerId first = settings.addServer(island.toStdString());
    settings.server(first).name("The Island");

    const std::optional<QString> taken = installDirTakenReason(settings, link.toStdString());
    ASSERT_TRUE(taken);
    EXPECT_TRUE(taken->contains(QStringLiteral("The Island"))) << taken->toStdString();
    EXPECT_FALSE(installDirTakenReason(settings, link.toStdString(), first));
    EXPECT_FALSE(installDirTakenReason(settings, (root.path() + QStringLiteral("/scorched")).toStdString()));
}

struct InstallDirPathCase {
    const char *name;
    const char *installDir;
    bool stored;
};

void PrintTo(const InstallDirPathCase &path, std::ostream *out) { *out << path.name; }

class PartialInstallDirReason : public ::testing::TestWithParam<InstallDirPathCase> {};

// A relative directory would be read from wherever Harbrix runs, and named
// whole in each backup entry: only whole paths are stored.
TEST_P(PartialInstallDirReason, RefusesAPathThatDependsOnTheFolderHarbrixRunsIn)
{
    const std::optional<QString> reason = partialInstallDirReason(GetParam().installDir);
    EXPECT_EQ(!reason, GetParam().stored);
    if (reason) {
        EXPECT_TRUE(reason->startsWith(QStringLiteral("Give the whole path of the folder"))) << reason->toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, PartialInstallDirReason,
                         ::testing::Values(InstallDirPathCase{"FromADrive", "C:\\arkserver", true},
                                           InstallDirPathCase{"FromADriveWithSlashes", "d:/games/ark", true},
                                           InstallDirPathCase{"ADrivesRoot", "E:\\", true},
                                           InstallDirPathCase{"OnAShare", "\\\\nas\\ark\\island", true},
                                           InstallDirPathCase{"OnAShareWithSlashes", "//nas/ark", true},
                                           InstallDirPathCase{"EmptyIsSteamCmds", "", true},
                                           InstallDirPathCase{"AFolderName", "arkserver", false},
                                           InstallDirPathCase{"AFolderBelowTheCurrentOne", "games\\ark", false},
                                           InstallDirPathCase{"FromTheCurrentFolder", ".\\arkserver", false},
                                           InstallDirPathCase{"FromTheFolderAbove", "..\\arkserver", false},
                                           InstallDirPathCase{"OnADriveButFromItsCurrentFolder", "C:arkserver", false},
                                           InstallDirPathCase{"FromTheCurrentDrivesRoot", "\\arkserver", false},
                                           InstallDirPathCase{"AServerWithoutAShare", "\\\\nas", false},
                                           InstallDirPathCase{"AServerWithAnEmptyShare", "\\\\nas\\", false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(InstallDirProblem, SaysARelativePathBeforeAnotherServersFolder)
{
    MemoryPreferenceStore store;
    SettingsService settings(store);
    settings.commandPath("C:\\steamcmd");
    settings.addServer("arkserver");
    EXPECT_TRUE(installDirProblem(settings, "arkserver")->startsWith(QStringLiteral("Give the whole path")));
    EXPECT_TRUE(installDirProblem(settings, "C:\\steamcmd")->contains(QStringLiteral("Server 1 is installed")));
    EXPECT_FALSE(installDirProblem(settings, "C:\\ark\\new"));
    // Empty stands for SteamCMD's directory, which is the first server's own.
    EXPECT_FALSE(installDirProblem(settings, "", firstServerId));
}

}  // namespace
