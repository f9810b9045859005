// The choices a server of the list is started with: its own, whichever
// others the host has.
#include "hosting/server_launch.h"
#include "preferences/memory_preference_store.h"
#include "preferences/settings_service.h"

#include "support/launch_options.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// maxPlayersChosen tells a stored player count from the default: the second server expects 32 and
// false because none was stored, the last expects 10 and true.
struct StartCase {
    const char *name;
    // Which server, by its place in the list.
    std::size_t position;
    std::string map;
    std::int64_t maxPlayers;
    bool maxPlayersChosen;
    bool noBattlEye;
    ServerLaunchOptions options;
};

// GoogleTest finds this by overload lookup and prints the row's name in a failure message rather
// than the raw bytes of the struct.
void PrintTo(const StartCase &row, std::ostream *out) { *out << row.name; }

class ServerStartChoicesOf : public ::testing::TestWithParam<StartCase> {};

TEST_P(ServerStartChoicesOf, AreThatServersOwn)
{
    MemoryPreferenceStore store;
    SettingsService settings(store);
    settings.server(firstServerId).serverMap("TheCenter_WP");
    settings.server(firstServerId).maxPlayers(50);
    settings.server(firstServerId).noBattlEye(true);
    settings.server(firstServerId).mods({929420});
    ServerSettings cluster = settings.server(settings.addServer("D:\\aberration"));
    cluster.serverMap("Aberration_WP");
    cluster.clusterEnabled(true);
    cluster.clusterId("MyCluster");
    // Nothing more is stored for this server, so its row shows that the first server's map, mods
    // and player count do not carry over.
    settings.addServer("D:\\island");
    ServerSettings ported = settings.server(settings.addServer("D:\\ragnarok"));
    ported.maxPlayers(10);
    ported.gamePort(7781);

    const StartCase &row = GetParam();
    // Positions follow the order of adding: 0 is the first server, 1 the one in aberration, 2
    // island and 3 ragnarok. at() throws if a row names a position past the end.
    const ServerStartChoices choices = serverStartChoices(settings, settings.serverIds().at(row.position));
    EXPECT_EQ(choices.map, row.map);
    EXPECT_EQ(choices.maxPlayers, row.maxPlayers);
    EXPECT_EQ(choices.maxPlayersChosen, row.maxPlayersChosen);
    EXPECT_EQ(choices.noBattlEye, row.noBattlEye);
    EXPECT_EQ(choices.options, row.options);
}

INSTANTIATE_TEST_SUITE_P(
    Servers, ServerStartChoicesOf,
    ::testing::Values(StartCase{"First", 0, "TheCenter_WP", 50, true, true, withMods({929420})},
                      StartCase{"InACluster", 1, "Aberration_WP", 32, false, false, inCluster("MyCluster")},
                      StartCase{"WithNothingStored", 2, "TheIsland_WP", 32, false, false, {}},
                      StartCase{"OnAPortOfItsOwn", 3, "TheIsland_WP", 10, true, false, onPort(7781)}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ServerStartChoices, AreTheFirstServersWithoutAnId)
{
    MemoryPreferenceStore store;
    SettingsService settings(store);
    settings.server(firstServerId).serverMap("TheCenter_WP");
    settings.server(settings.addServer("D:\\aberration")).serverMap("Aberration_WP");
    // With no id passed, the choices are the first server's, even though another with a map of its
    // own was added after it.
    EXPECT_EQ(serverStartChoices(settings).map, "TheCenter_WP");
}

}  // namespace
