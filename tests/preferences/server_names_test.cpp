// The servers' names and game ports, as the port checks take them.
#include "preferences/memory_preference_store.h"
#include "preferences/server_names.h"
#include "preferences/settings_service.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

TEST(StoredServerPorts, NameEachServerWithThePortItStartsOn)
{
    MemoryPreferenceStore store;
    SettingsService settings(store);
    settings.gamePort(7779);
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

}  // namespace
