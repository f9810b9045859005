#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The one table of the application's preference keys, their types and defaults.
//
// Most keys are shared by every server on this PC: one SteamCMD and one Steam
// account install them all, and the backup limits, tray and language are the
// host's. The keys of `serverKeyNames` are each server's own, and so are those
// of `serverScheduleKeyNames` (restarts, crash restarts, update checks,
// backups), which a server without its own takes from the first server.
// The first server keeps them at the top level, where a single-server
// installation has always stored them, so such an installation opens
// unchanged; every further server keeps them under "servers/<id>/".
namespace preference_keys {

struct TextKey {
    std::string_view name;
    std::string_view defaultValue;
};

struct BoolKey {
    std::string_view name;
    bool defaultValue;
};

struct IntKey {
    std::string_view name;
    std::int64_t defaultValue;
};

// Shared by every server, or (the schedule's keys) the first server's and the default of the others.

inline constexpr TextKey commandPath{"commandPath", "C:\\steamcmd"};
inline constexpr TextKey loginId{"loginId", ""};
// Only a legacy location: the password lives in the credential store.
inline constexpr TextKey password{"password", ""};
inline constexpr BoolKey useAnonymousAccess{"useAnonymousAccess", false};
// Whether a server that crashes is started again (a few times at most).
inline constexpr BoolKey restartAfterCrash{"restartAfterCrash", false};
// A crashed server is started again at most this many times within this many minutes.
inline constexpr IntKey crashRestartLimit{"crashRestartLimit", 3};
inline constexpr IntKey crashRestartWindowMinutes{"crashRestartWindowMinutes", 30};
// How often SteamCMD is asked for a newer build while a server runs.
inline constexpr IntKey updateCheckMinutes{"updateCheckMinutes", 60};
// Whether SteamCMD is asked every so often, while a server runs, for a newer build of it.
inline constexpr BoolKey checkForUpdates{"checkForUpdates", false};
// The times of day ("04:00, 16:00") at which a running server is restarted; empty: never.
inline constexpr TextKey restartTimes{"restartTimes", ""};
// Whether a newer build, once found, is installed with a restart that warns the players first.
inline constexpr BoolKey automaticUpdates{"automaticUpdates", false};
// Whether the server is started when Harbrix starts (each server's own; the first's at the top level).
inline constexpr BoolKey startWithHarbrix{"startWithHarbrix", false};
// Whether the world is saved and backed up every few hours while a server runs,
// how often, and how many backups (and how many gigabytes of them) are kept.
inline constexpr BoolKey worldBackups{"worldBackups", false};
inline constexpr IntKey backupEveryHours{"backupEveryHours", 6};
inline constexpr IntKey keptBackups{"keptBackups", 20};
inline constexpr IntKey backupSizeLimitGb{"backupSizeLimitGb", 20};
// Beside those, the newest backup of each of the latest hours, days and weeks
// that have one is kept, so that a burst of backups cannot push out older worlds.
inline constexpr IntKey hourlyBackupsKept{"hourlyBackupsKept", 24};
inline constexpr IntKey dailyBackupsKept{"dailyBackupsKept", 7};
inline constexpr IntKey weeklyBackupsKept{"weeklyBackupsKept", 4};
// Whether closing the window while servers run keeps the application in the system tray.
inline constexpr BoolKey keepInTray{"keepInTray", false};
// The application's language: "system" (the system's), "en" or "ja".
inline constexpr TextKey language{"language", "system"};
// The kinds of news ("crashed,playerJoined") that are not told in Discord, and
// those not shown on the desktop; every other kind is. The webhook's URL is a
// secret and lives in the credential store only, never here.
inline constexpr TextKey notificationsOffInDiscord{"notificationsOffInDiscord", ""};
inline constexpr TextKey notificationsOffOnDesktop{"notificationsOffOnDesktop", "playerJoined,playerLeft"};
// The host is warned when a server's processes hold more than this share of
// the PC's memory, and when the disk of a server's world or of its backups has
// less than this many gigabytes free.
inline constexpr IntKey memoryWarningPercent{"memoryWarningPercent", 90};
inline constexpr IntKey freeDiskWarningGb{"freeDiskWarningGb", 10};
// Where the SteamCMD archive is fetched from: Valve's CDN unless pointed elsewhere.
inline constexpr TextKey downloadHost{"downloadHost", "steamcdn-a.akamaihd.net"};
// Where the window was left: its normal frame ("x,y,width,height"; empty: never
// placed) and whether it was maximised over it.
inline constexpr TextKey windowGeometry{"windowGeometry", ""};
inline constexpr BoolKey windowMaximised{"windowMaximised", false};

// The ids of the servers after the first, in the order the host added them
// ("1,3"), and the id the next one gets: an id is never given twice, so
// nothing that still names a removed server can reach its successor.
inline constexpr TextKey serverIds{"serverIds", ""};
inline constexpr IntKey nextServerId{"nextServerId", 1};
// The server the home screen acts on; one that is no longer in the list: the first.
inline constexpr IntKey chosenServer{"chosenServer", 0};

// Each server's own.

// The name the host gave the server; empty: none, and the screens name it.
inline constexpr TextKey serverName{"serverName", ""};
inline constexpr TextKey appInstallDir{"appInstallDir", ""};
inline constexpr BoolKey noBattlEye{"noBattlEye", false};
inline constexpr IntKey maxPlayers{"maxPlayers", 32};
// The map the server starts on, by its class name.
inline constexpr TextKey serverMap{"serverMap", "TheIsland_WP"};
// The CurseForge project ids of the mods the server loads, and of those it
// loads only passively ("928102,929420"); empty: none.
inline constexpr TextKey mods{"mods", ""};
inline constexpr TextKey passiveMods{"passiveMods", ""};
// Whether the server joins a cluster, the cluster's id, and the folder the
// cluster's transfers are kept in (empty: the server's own).
inline constexpr BoolKey clusterEnabled{"clusterEnabled", false};
inline constexpr TextKey clusterId{"clusterId", ""};
inline constexpr TextKey clusterFolder{"clusterFolder", ""};
// The port the server listens on for players; given to it only once stored.
inline constexpr IntKey gamePort{"gamePort", 7777};
// Whether players on Xbox and PlayStation may join as well as those on PC.
inline constexpr BoolKey allPlatforms{"allPlatforms", false};
// The forwards Harbrix asked the router for, to take them away again: one
// "<port> <router's description URL>" a line.
inline constexpr TextKey routerForwards{"routerForwards", ""};

// Whether the host asked not to be shown the notice before Run Server again.
inline constexpr BoolKey runServerNoticeHidden{"runServerNoticeHidden", false};

// Every key a server has of its own: what goes when the server is removed.
inline constexpr std::array serverKeyNames{
    serverName.name,     appInstallDir.name,
    noBattlEye.name,     maxPlayers.name,
    serverMap.name,      mods.name,
    passiveMods.name,    clusterEnabled.name,
    clusterId.name,      clusterFolder.name,
    gamePort.name,       allPlatforms.name,
    routerForwards.name, runServerNoticeHidden.name,
};
// The keys of a server's schedule, which go with it as well.
inline constexpr std::array serverScheduleKeyNames{
    restartTimes.name,     restartAfterCrash.name,  crashRestartLimit.name, crashRestartWindowMinutes.name,
    checkForUpdates.name,  updateCheckMinutes.name, automaticUpdates.name,  worldBackups.name,
    backupEveryHours.name, startWithHarbrix.name,
};

}  // namespace preference_keys
