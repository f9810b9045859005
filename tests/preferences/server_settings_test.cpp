// The servers of one PC in the preferences: the first where a single-server
// installation has always kept its values, the others beside it.
#include "preferences/memory_preference_store.h"
#include "preferences/settings_service.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Every value a server has of its own, to write and compare them at once.
struct ServerValues {
    std::string name;
    std::string appInstallDir;
    std::string serverMap;
    std::int64_t maxPlayers;
    bool noBattlEye;
    ModIds mods;
    ModIds passiveMods;
    bool clusterEnabled;
    std::string clusterId;
    std::string clusterFolder;
    std::int64_t gamePort;
    bool allPlatforms;

    bool operator==(const ServerValues &) const = default;

    void writeTo(ServerSettings server) const
    {
        server.name(name);
        server.appInstallDir(appInstallDir);
        server.serverMap(serverMap);
        server.maxPlayers(maxPlayers);
        server.noBattlEye(noBattlEye);
        server.mods(mods);
        server.passiveMods(passiveMods);
        server.clusterEnabled(clusterEnabled);
        server.clusterId(clusterId);
        server.clusterFolder(clusterFolder);
        server.gamePort(gamePort);
        server.allPlatforms(allPlatforms);
    }

    static ServerValues readFrom(const ServerSettings &server)
    {
        return {server.name(),       server.appInstallDir(), server.serverMap(),   server.maxPlayers(),
                server.noBattlEye(), server.mods(),          server.passiveMods(), server.clusterEnabled(),
                server.clusterId(),  server.clusterFolder(), server.gamePort(),    server.allPlatforms()};
    }
};

void PrintTo(const ServerValues &values, std::ostream *out)
{
    *out << '{' << values.name << ", " << values.appInstallDir << ", " << values.serverMap << ", " << values.maxPlayers
         << ", " << values.noBattlEye << ", " << values.mods.size() << " mods, " << values.passiveMods.size()
         << " passive, " << values.clusterEnabled << ", " << values.clusterId << ", " << values.clusterFolder << ", "
         << values.gamePort << ", " << values.allPlatforms << '}';
}

const ServerValues defaults{"", "", "TheIsland_WP", 32, false, {}, {}, false, "", "", 7777, false};
const ServerValues island{
    "Island", "D:\\ark\\island", "ScorchedEarth_WP", 20, true, {929420}, {931000}, true, "MyCluster", "D:\\c", 7779,
    true};
const ServerValues center{"Center", "E:\\center", "TheCenter_WP", 70, false, {928102, 929420},
                          {},       false,        "Other",        "", 7781,  false};

// What an installation from before there were several servers has stored.
MemoryPreferenceStore singleServerStore()
{
    MemoryPreferenceStore store;
    store.values = {
        {"commandPath", std::string("D:\\steamcmd")},
        {"appInstallDir", std::string("D:\\ark\\island")},
        {"serverMap", std::string("ScorchedEarth_WP")},
        {"maxPlayers", std::int64_t{20}},
        {"noBattlEye", true},
        {"mods", std::string("929420")},
        {"passiveMods", std::string("931000")},
        {"clusterEnabled", true},
        {"clusterId", std::string("MyCluster")},
        {"clusterFolder", std::string("D:\\c")},
        {"gamePort", std::int64_t{7779}},
        {"allPlatforms", true},
    };
    return store;
}

TEST(FirstServer, IsWhatAnInstallationWithOneServerStored)
{
    MemoryPreferenceStore store = singleServerStore();
    const SettingsService settings(store);
    EXPECT_EQ(settings.serverIds(), std::vector<ServerId>{firstServerId});
    ServerValues expected = island;
    expected.name = "";
    EXPECT_EQ(ServerValues::readFrom(settings.server(firstServerId)), expected);
    EXPECT_EQ(settings.commandPath(), "D:\\steamcmd");
}

TEST(FirstServer, WritesWhereAnInstallationWithOneServerReads)
{
    MemoryPreferenceStore store;
    store.setText("commandPath", "D:\\steamcmd");
    island.writeTo(SettingsService(store).server(firstServerId));
    MemoryPreferenceStore expected = singleServerStore();
    expected.values["serverName"] = std::string("Island");
    EXPECT_EQ(store.values, expected.values);
}

TEST(ServerList, KeepsTheOrderAndTheIdsOfTheServersLeft)
{
    MemoryPreferenceStore store;
    SettingsService settings(store);
    const ServerId second = settings.addServer("D:\\second");
    const ServerId third = settings.addServer("D:\\third");
    const ServerId fourth = settings.addServer("D:\\fourth");
    EXPECT_EQ(settings.serverIds(), (std::vector<ServerId>{firstServerId, second, third, fourth}));

    EXPECT_TRUE(settings.removeServer(third));
    EXPECT_FALSE(settings.removeServer(third));
    EXPECT_FALSE(settings.removeServer(firstServerId));
    const ServerId fifth = settings.addServer("D:\\fifth");
    EXPECT_NE(fifth, third);

    // What a restart of the application reads.
    const SettingsService restarted(store);
    EXPECT_EQ(restarted.serverIds(), (std::vector<ServerId>{firstServerId, second, fourth, fifth}));
    EXPECT_EQ(restarted.server(fourth).appInstallDir(), "D:\\fourth");
    EXPECT_EQ(restarted.server(fifth).appInstallDir(), "D:\\fifth");
}

TEST(ServerList, GivesAnAddedServerTheDefaultsAndItsDirectory)
{
    MemoryPreferenceStore store = singleServerStore();
    SettingsService settings(store);
    ServerValues expected = defaults;
    expected.appInstallDir = "E:\\center";
    EXPECT_EQ(ServerValues::readFrom(settings.server(settings.addServer("E:\\center"))), expected);
}

TEST(ServerList, RemovesEveryValueOfARemovedServer)
{
    MemoryPreferenceStore store;
    SettingsService settings(store);
    const ServerId added = settings.addServer("E:\\center");
    center.writeTo(settings.server(added));
    ASSERT_TRUE(settings.removeServer(added));
    for (const auto &[key, value] : store.values)
        EXPECT_EQ(key.rfind("servers/", 0), std::string::npos) << key;
}

TEST(ServerList, NeverGivesAnIdLeftInTheStoreTwice)
{
    MemoryPreferenceStore store;
    store.setText("serverIds", "1,4");
    store.setInteger("nextServerId", 2);
    // Left behind by a server removed outside the application.
    store.setInteger("servers/5/maxPlayers", 10);
    SettingsService settings(store);
    const ServerId added = settings.addServer("E:\\center");
    EXPECT_EQ(added, 5);
    EXPECT_FALSE(settings.server(added).maxPlayersChosen());
}

struct StoredListCase {
    const char *name;
    std::string text;
    std::vector<ServerId> ids;
};

void PrintTo(const StoredListCase &row, std::ostream *out) { *out << row.name; }

class StoredServerList : public ::testing::TestWithParam<StoredListCase> {};

TEST_P(StoredServerList, NamesEachServerOnceAfterTheFirst)
{
    MemoryPreferenceStore store;
    store.setText("serverIds", GetParam().text);
    EXPECT_EQ(SettingsService(store).serverIds(), GetParam().ids);
}

INSTANTIATE_TEST_SUITE_P(Lists, StoredServerList,
                         ::testing::Values(StoredListCase{"Empty", "", {0}},
                                           StoredListCase{"InTheOrderAdded", "3,1", {0, 3, 1}},
                                           StoredListCase{"WithSpaces", " 1 , 2", {0, 1, 2}},
                                           StoredListCase{"TheFirstAgain", "0,1", {0, 1}},
                                           StoredListCase{"Twice", "2,1,2", {0, 2, 1}},
                                           StoredListCase{"NotAnId", "1,x,2,-3,4y,", {0, 1, 2}}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(PerServerValues, OfOneServerLeaveTheOthersAlone)
{
    MemoryPreferenceStore store;
    SettingsService settings(store);
    const ServerId second = settings.addServer("");
    const ServerId third = settings.addServer("");
    island.writeTo(settings.server(firstServerId));
    center.writeTo(settings.server(second));
    EXPECT_EQ(ServerValues::readFrom(settings.server(firstServerId)), island);
    EXPECT_EQ(ServerValues::readFrom(settings.server(second)), center);
    EXPECT_EQ(ServerValues::readFrom(settings.server(third)), defaults);
}

struct HandEditCase {
    const char *name;
    std::string key;
    MemoryPreferenceStore::Value value;
};

void PrintTo(const HandEditCase &row, std::ostream *out) { *out << row.name; }

class HandEditedServer : public ::testing::TestWithParam<HandEditCase> {};

// As the first server's values always have been read, so are those of the others.
TEST_P(HandEditedServer, ReadsTheDefaultForAValueNoScreenWouldStore)
{
    MemoryPreferenceStore store;
    SettingsService settings(store);
    settings.addServer("");
    const ServerId edited = settings.addServer("");
    store.values["servers/" + std::to_string(edited) + "/" + GetParam().key] = GetParam().value;
    const ServerSettings server = settings.server(edited);
    EXPECT_EQ(ServerValues::readFrom(server), defaults);
    EXPECT_EQ(server.launchOptions(), ServerLaunchOptions{});
}

INSTANTIATE_TEST_SUITE_P(
    Values, HandEditedServer,
    ::testing::Values(HandEditCase{"MapWithAnotherOption", "serverMap", std::string("TheIsland_WP -NoBattlEye")},
                      HandEditCase{"PlayerLimitAsText", "maxPlayers", std::string("many")},
                      HandEditCase{"ModsWithAnotherOption", "mods", std::string("1 -NoBattlEye")},
                      HandEditCase{"PassiveModsNotNumbers", "passiveMods", std::string("a,b")},
                      HandEditCase{"ClusterIdWithAnotherOption", "clusterId", std::string("a -NoBattlEye")},
                      HandEditCase{"ClusterFolderWithASpace", "clusterFolder", std::string("D:\\a -NoBattlEye")},
                      HandEditCase{"BattlEyeChoiceAsText", "noBattlEye", std::string("yes")}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(HandEditedServerPort, IsNotGivenToTheServer)
{
    MemoryPreferenceStore store;
    SettingsService settings(store);
    const ServerId edited = settings.addServer("");
    store.setInteger(serverKey(edited, "gamePort"), 80);
    EXPECT_EQ(settings.server(edited).launchOptions().gamePort, std::nullopt);
}

TEST(Cluster, JoinedTakesTheIdAndFolderOfTheOtherServer)
{
    MemoryPreferenceStore store;
    SettingsService settings(store);
    island.writeTo(settings.server(firstServerId));
    const ServerId joining = settings.addServer("E:\\center");
    settings.server(joining).clusterId("Old");
    settings.server(joining).joinClusterOf(settings.server(firstServerId));

    const ServerSettings joined = settings.server(joining);
    EXPECT_TRUE(joined.clusterEnabled());
    EXPECT_EQ(joined.clusterId(), island.clusterId);
    EXPECT_EQ(joined.clusterFolder(), island.clusterFolder);
    EXPECT_EQ(joined.launchOptions().clusterId, settings.server(firstServerId).launchOptions().clusterId);
    EXPECT_EQ(ServerValues::readFrom(settings.server(firstServerId)), island);
}

}  // namespace
