// What each of the host's servers does by itself while it runs, as its launch
// is composed from the stored preferences: its own restart times, crash
// restarts, update checks and backups, the values stored when they were one
// for all servers, and the staggered restarts of a cluster.
#include "hosting/server_launch.h"
#include "preferences/memory_preference_store.h"
#include "preferences/settings_service.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;

// Both folders are fixed and the same for every server, so two launches composed from unchanged
// settings can differ only through the id.
ProcessRegistry::ServerLaunch launchOf(const SettingsService &settings, ServerId id)
{
    return composeServerLaunch("C:\\server", "C:\\steamcmd", serverStartChoices(settings, id), &settings, id, nullptr,
                               {});
}

// setFirst picks which server gets the schedule, the first one or the one added, so that values
// leaking in either direction are caught.
struct OwnCase {
    const char *name;
    bool setFirst;
};

class OwnSchedule : public ::testing::TestWithParam<OwnCase> {};

TEST_P(OwnSchedule, ARestartSetForOneServerIsNotTheOthers)
{
    MemoryPreferenceStore store;
    SettingsService settings(store);
    const ServerId second = settings.addServer("D:\\second");
    const ServerId set = GetParam().setFirst ? firstServerId : second;
    const ServerId other = GetParam().setFirst ? second : firstServerId;

    // The setters have to write through to the settings: launchOf below reads from settings and is
    // never handed this object.
    ServerScheduleSettings schedule = settings.schedule(set);
    // Restart times are minutes after midnight, so 4 * 60 is 240, or 04:00.
    schedule.restartTimes({4 * 60});
    schedule.restartAfterCrash(true);
    schedule.automaticUpdates(true);
    schedule.worldBackups(true);
    schedule.backupEveryHours(2);

    const ProcessRegistry::ServerLaunch own = launchOf(settings, set);
    EXPECT_EQ(own.restartTimes, RestartTimes{4 * 60});
    EXPECT_TRUE(own.restartAfterCrash);
    EXPECT_TRUE(own.automaticUpdates);
    EXPECT_TRUE(own.worldBackups);
    EXPECT_EQ(own.backups.interval, 2h);
    // The other server had nothing stored, so each switch must still be off for it.
    // checkForUpdates was set for neither server.
    const ProcessRegistry::ServerLaunch others = launchOf(settings, other);
    EXPECT_TRUE(others.restartTimes.empty());
    EXPECT_FALSE(others.restartAfterCrash);
    EXPECT_FALSE(others.automaticUpdates);
    EXPECT_FALSE(others.checkForUpdates);
    EXPECT_FALSE(others.worldBackups);
}

INSTANTIATE_TEST_SUITE_P(Servers, OwnSchedule, ::testing::Values(OwnCase{"First", true}, OwnCase{"Added", false}),
                         [](const auto &info) { return std::string(info.param.name); });

// As a version that kept one schedule for every server left it.
void storeSharedSchedule(PreferenceStore &store)
{
    // These keys carry no server id, unlike the ones serverKey builds for a single server.
    store.setText("restartTimes", "04:00, 16:00");
    store.setFlag("restartAfterCrash", true);
    store.setInteger("crashRestartLimit", 5);
    store.setInteger("crashRestartWindowMinutes", 60);
    store.setFlag("checkForUpdates", true);
    store.setInteger("updateCheckMinutes", 30);
    store.setFlag("worldBackups", true);
    store.setInteger("backupEveryHours", 3);
}

void expectSharedSchedule(const ProcessRegistry::ServerLaunch &launch)
{
    EXPECT_EQ(launch.restartTimes, (RestartTimes{4 * 60, 16 * 60}));
    EXPECT_TRUE(launch.restartAfterCrash);
    // Ends this helper before an empty optional would be dereferenced below. A fatal failure here
    // returns only to the calling test, which carries on.
    ASSERT_TRUE(launch.crashRestartLimits.has_value());
    EXPECT_EQ(launch.crashRestartLimits->maxRestarts, 5);
    EXPECT_EQ(launch.crashRestartLimits->window, 60min);
    EXPECT_TRUE(launch.checkForUpdates);
    EXPECT_EQ(launch.updateCheckInterval, 30min);
    EXPECT_TRUE(launch.worldBackups);
    EXPECT_EQ(launch.backups.interval, 3h);
}

TEST(SharedSchedule, IsEveryServersScheduleUntilOneGetsItsOwn)
{
    MemoryPreferenceStore store;
    storeSharedSchedule(store);
    SettingsService settings(store);
    const ServerId before = settings.addServer("D:\\before");

    expectSharedSchedule(launchOf(settings, firstServerId));
    expectSharedSchedule(launchOf(settings, before));
    const ServerId added = settings.addServer("D:\\added");
    expectSharedSchedule(launchOf(settings, added));

    // A change of the first server's schedule leaves the others on theirs.
    settings.schedule(firstServerId).restartTimes({});
    settings.schedule(firstServerId).restartAfterCrash(false);
    settings.schedule(firstServerId).backupEveryHours(12);
    // The empty list has to count as the first server's own value. If it were taken for nothing
    // stored, the shared 04:00 and 16:00 would come back here.
    EXPECT_TRUE(launchOf(settings, firstServerId).restartTimes.empty());
    EXPECT_FALSE(launchOf(settings, firstServerId).restartAfterCrash);
    EXPECT_EQ(launchOf(settings, firstServerId).backups.interval, 12h);
    expectSharedSchedule(launchOf(settings, before));
    expectSharedSchedule(launchOf(settings, added));
}

TEST(SharedSchedule, AServersOwnScheduleGoesWithTheServer)
{
    MemoryPreferenceStore store;
    SettingsService settings(store);
    const ServerId removed = settings.addServer("D:\\removed");
    settings.schedule(removed).restartTimes({5 * 60});
    ASSERT_TRUE(settings.removeServer(removed));
    // Asks the store itself for the removed server's key, so a value left behind is found even
    // though the server is no longer listed.
    EXPECT_FALSE(store.text(serverKey(removed, "restartTimes")).has_value());
}

// servers counts the whole cluster including the first server, and lastTimes is what the server
// that joined last should get.
struct StaggerCase {
    const char *name;
    const char *firstTimes;
    int servers;
    const char *lastTimes;
};

class ClusterStagger : public ::testing::TestWithParam<StaggerCase> {};

TEST_P(ClusterStagger, EachServerJoiningRestartsTenMinutesAfterTheOneBefore)
{
    MemoryPreferenceStore store;
    SettingsService settings(store);
    settings.server(firstServerId).clusterEnabled(true);
    settings.server(firstServerId).clusterId("cluster");
    // The result is dereferenced unchecked, so the text of each case must parse. The empty text of
    // NoTimes has to give an empty list, not an empty optional.
    settings.schedule(firstServerId).restartTimes(*parseRestartTimes(GetParam().firstTimes));
    // A server outside the cluster moves no one.
    settings.addServer("D:\\alone");
    ServerId last = firstServerId;
    // Starts at 1 because the first server is already in the cluster: with 3 servers, two are
    // added.
    for (int i = 1; i < GetParam().servers; ++i) {
        last = settings.addServer("D:\\map" + std::to_string(i));
        settings.server(last).clusterEnabled(true);
        settings.server(last).joinClusterOf(settings.server(firstServerId));
        // Comes after the join, since the new server's times are to follow from the cluster it is
        // now in. Each newcomer adds ten minutes: 04:00 leads to 04:10 for the second and 04:20
        // for the third, and 23:55 wraps past midnight to 00:05.
        settings.staggerRestartsInCluster(last);
    }
    EXPECT_EQ(restartTimesText(launchOf(settings, last).restartTimes), GetParam().lastTimes);
    EXPECT_EQ(restartTimesText(launchOf(settings, firstServerId).restartTimes), GetParam().firstTimes);
}

INSTANTIATE_TEST_SUITE_P(Clusters, ClusterStagger,
                         ::testing::Values(StaggerCase{"Second", "04:00", 2, "04:10"},
                                           StaggerCase{"Third", "04:00, 16:00", 3, "04:20, 16:20"},
                                           StaggerCase{"PastMidnight", "23:55", 2, "00:05"},
                                           StaggerCase{"NoTimes", "", 3, ""}),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
