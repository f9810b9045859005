// The launch options as the settings give them to a server's start, from
// whatever the store holds: a value put in by hand adds nothing that the
// settings screen would have refused.
#include "preferences/memory_preference_store.h"
#include "preferences/settings_service.h"

#include "support/launch_options.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct StoredCase {
    const char *name;
    std::function<void(MemoryPreferenceStore &)> store;
    ServerLaunchOptions options;
};

void PrintTo(const StoredCase &row, std::ostream *out) { *out << row.name; }

class StoredLaunchOptions : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredLaunchOptions, AreOnlyWhatTheServerCanTake)
{
    MemoryPreferenceStore store;
    GetParam().store(store);
    EXPECT_EQ(SettingsService(store).server(firstServerId).launchOptions(), GetParam().options);
}

void cluster(MemoryPreferenceStore &store, bool enabled, std::string id, std::string folder)
{
    store.setFlag("clusterEnabled", enabled);
    store.setText("clusterId", id);
    store.setText("clusterFolder", folder);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, StoredLaunchOptions,
    ::testing::Values(
        StoredCase{"Nothing", [](MemoryPreferenceStore &) {}, {}},
        StoredCase{"Mods",
                   [](MemoryPreferenceStore &store) {
                       store.setText("mods", "929420,928102");
                       store.setText("passiveMods", "931000");
                   },
                   withMods({929420, 928102}, {931000})},
        StoredCase{"ModsWithAnotherOption",
                   [](MemoryPreferenceStore &store) {
                       store.setText("mods", "1 -NoBattlEye");
                       store.setText("passiveMods", "2,\"3");
                   },
                   {}},
        StoredCase{"Cluster", [](MemoryPreferenceStore &store) { cluster(store, true, "MyCluster", "D:\\c"); },
                   inCluster("MyCluster", "D:\\c")},
        StoredCase{
            "ClusterTurnedOff", [](MemoryPreferenceStore &store) { cluster(store, false, "MyCluster", "D:\\c"); }, {}},
        StoredCase{"ClusterIdWithAnotherOption",
                   [](MemoryPreferenceStore &store) { cluster(store, true, "a -NoBattlEye", "D:\\c"); },
                   inCluster("", "D:\\c")},
        StoredCase{"ClusterFolderWithASpace",
                   [](MemoryPreferenceStore &store) { cluster(store, true, "MyCluster", "D:\\a -NoBattlEye"); },
                   inCluster("MyCluster", "")},
        StoredCase{"GamePort", [](MemoryPreferenceStore &store) { store.setInteger("gamePort", 7779); }, onPort(7779)},
        StoredCase{"DefaultGamePortStored", [](MemoryPreferenceStore &store) { store.setInteger("gamePort", 7777); },
                   onPort(7777)},
        StoredCase{"WellKnownGamePort", [](MemoryPreferenceStore &store) { store.setInteger("gamePort", 80); }, {}},
        StoredCase{"GamePortPastSixteenBits",
                   [](MemoryPreferenceStore &store) { store.setInteger("gamePort", 65536 + 7777); },
                   {}},
        StoredCase{"AllPlatforms", [](MemoryPreferenceStore &store) { store.setFlag("allPlatforms", true); },
                   onAllPlatforms()}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace
