/*
 * Checks how the stored backup settings end up in the launch of a server. `addWorldBackups` fills
 * the launch it is given: it leaves it alone while backups are off, and otherwise copies the
 * interval, the limits and the tiers, pulling values outside the permitted range back to its
 * nearest end. Every test has its own store in memory, so no setting carries over from one to the
 * next.
 */
#include "hosting/world_backup_launch.h"
#include "preferences/memory_preference_store.h"
#include "preferences/settings_service.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

TEST(WorldBackupLaunch, LeavesTheLaunchAsItWasWhileBackupsAreOff)
{
    MemoryPreferenceStore store;
    SettingsService settings(store);
    // Stored without switching backups on: the 1 hour must not reach the launch, which keeps its
    // own default of 6 hours.
    settings.backupEveryHours(1);
    ProcessRegistry::ServerLaunch launch;

    addWorldBackups(launch, settings, {});

    EXPECT_FALSE(launch.worldBackups);
    EXPECT_EQ(launch.backups.interval, 6h);
}

// The first numbers are what is stored; `interval`, `keep` and `maxBytes` are what the launch
// should hold afterwards.
struct LaunchCase {
    const char *name;
    std::int64_t hours, kept, sizeGb;
    std::chrono::hours interval;
    int keep;
    std::uint64_t maxBytes;
};

class WorldBackupLaunchValues : public ::testing::TestWithParam<LaunchCase> {};

TEST_P(WorldBackupLaunchValues, TakesTheSettingsWithinWhatTheScreenOffers)
{
    MemoryPreferenceStore store;
    SettingsService settings(store);
    settings.worldBackups(true);
    settings.backupEveryHours(GetParam().hours);
    settings.keptBackups(GetParam().kept);
    settings.backupSizeLimitGb(GetParam().sizeGb);
    ServerStop::Limits save;
    // Comes from the caller and not from the settings; the 7 s show that it is passed on to the
    // backups unchanged.
    save.saveLogged = 7s;
    ProcessRegistry::ServerLaunch launch;

    addWorldBackups(launch, settings, save);

    EXPECT_TRUE(launch.worldBackups);
    EXPECT_EQ(launch.backups.interval, GetParam().interval);
    EXPECT_EQ(launch.backups.limits.keep, GetParam().keep);
    EXPECT_EQ(launch.backups.limits.maxBytes, GetParam().maxBytes);
    EXPECT_EQ(launch.backups.save.saveLogged, 7s);
}

// Gigabytes count as 2^30 bytes, so 50 becomes 53687091200; the cast comes before the shift
// because the result does not fit into 32 bits. Beyond the fields, 0 hours become 1, -3 kept
// backups become 1, and 1000000 GB become 100000.
INSTANTIATE_TEST_SUITE_P(Settings, WorldBackupLaunchValues,
                         ::testing::Values(LaunchCase{"AsStored", 12, 5, 50, 12h, 5, std::uint64_t(50) << 30},
                                           LaunchCase{"PutThereByHandBeyondTheFields", 0, -3, 1000000, 1h, 1,
                                                      std::uint64_t(100000) << 30}),
                         [](const auto &info) { return std::string(info.param.name); });

// With `stored` false nothing is written and the three numbers after it are ignored, which tests
// the defaults.
struct TierCase {
    const char *name;
    bool stored;
    std::int64_t hourly, daily, weekly;
    int keptHours, keptDays, keptWeeks;
};

void PrintTo(const TierCase &c, std::ostream *out) { *out << c.name; }

class WorldBackupLaunchTiers : public ::testing::TestWithParam<TierCase> {};

TEST_P(WorldBackupLaunchTiers, KeepTheNewestOfEachHourDayAndWeekAsTheSettingsSay)
{
    MemoryPreferenceStore store;
    SettingsService settings(store);
    settings.worldBackups(true);
    // A tier that was not stored differs from a stored 0: daily backups default to 7, while a
    // stored 0 stays 0.
    if (GetParam().stored) {
        settings.hourlyBackupsKept(GetParam().hourly);
        settings.dailyBackupsKept(GetParam().daily);
        settings.weeklyBackupsKept(GetParam().weekly);
    }
    ProcessRegistry::ServerLaunch launch;

    addWorldBackups(launch, settings, {});

    EXPECT_EQ(launch.backups.limits.hourly, GetParam().keptHours);
    EXPECT_EQ(launch.backups.limits.daily, GetParam().keptDays);
    EXPECT_EQ(launch.backups.limits.weekly, GetParam().keptWeeks);
}

// A tier may go down to 0, unlike the number of kept backups, which stops at 1. So -5 becomes 0,
// 5000 becomes 1000, and 3 is within the range and stays.
INSTANTIATE_TEST_SUITE_P(Settings, WorldBackupLaunchTiers,
                         ::testing::Values(TierCase{"Defaults", false, 0, 0, 0, 24, 7, 4},
                                           TierCase{"AsStored", true, 48, 0, 12, 48, 0, 12},
                                           TierCase{"PutThereByHandBeyondTheFields", true, -5, 5000, 3, 0, 1000, 3}),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
