/*
 * Turns the stored backup settings into the numbers a launch carries, clamping each one first. The
 * interval comes from the schedule of the given server, while the limits are read without an id
 * and so are the same for every server.
 */
#include "hosting/world_backup_launch.h"

#include "preferences/settings_service.h"

#include <algorithm>
#include <chrono>

void addWorldBackups(ProcessRegistry::ServerLaunch &launch, const SettingsService &settings,
                     const ServerStop::Limits &save, ServerId id)
{
    const ServerScheduleSettings schedule = settings.schedule(id);
    if (!schedule.worldBackups())
        return;
    launch.worldBackups = true;
    // A value put into the store by hand is held to what the settings screen offers.
    launch.backups.interval = std::chrono::hours(std::clamp<std::int64_t>(schedule.backupEveryHours(), 1, 7 * 24));
    launch.backups.limits.keep = static_cast<int>(std::clamp<std::int64_t>(settings.keptBackups(), 1, 1000));
    // Widened to 64 bits before the shift, which turns gigabytes into bytes: 1 becomes
    // 1,073,741,824.
    launch.backups.limits.maxBytes =
        static_cast<std::uint64_t>(std::clamp<std::int64_t>(settings.backupSizeLimitGb(), 1, 100000)) << 30;
    // These three may be 0, whereas keep is at least 1.
    launch.backups.limits.hourly = static_cast<int>(std::clamp<std::int64_t>(settings.hourlyBackupsKept(), 0, 1000));
    launch.backups.limits.daily = static_cast<int>(std::clamp<std::int64_t>(settings.dailyBackupsKept(), 0, 1000));
    launch.backups.limits.weekly = static_cast<int>(std::clamp<std::int64_t>(settings.weeklyBackupsKept(), 0, 1000));
    launch.backups.save = save;
}
