#pragma once

#include "preferences/server_settings.h"
#include "server/process_registry.h"
#include "server/server_command_line.h"
#include "server/server_stop.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>

class ConsoleChannel;
class ProcessRun;
class ServerOwner;
class SettingsService;
struct HostPorts;

// What the host chose to start a server with.
struct ServerStartChoices {
    std::string map = "TheIsland_WP";
    std::int64_t maxPlayers = 32;
    // Whether the player limit was stored by the host rather than taken by default.
    bool maxPlayersChosen = false;
    bool noBattlEye = false;
    ServerLaunchOptions options;
};

// The choices that `settings` hold for the server `id`.
ServerStartChoices serverStartChoices(const SettingsService &settings, ServerId id = firstServerId);

// The server in `installDir` as `choices` start it.
CommandLine serverCommandLine(const std::string &installDir, const ServerStartChoices &choices);

// How the registry runs the server in `installDir` started with `choices`, as
// `settings` say for the server `id` (without settings: started once and left alone): started
// again after a crash and at its restart times, checked for updates and
// updated anonymously with the SteamCMD of `commandPath`, and its world
// backed up after a save within `saveLimits`. Restarts and updates write
// their output into `console` while it lives.
ProcessRegistry::ServerLaunch composeServerLaunch(const std::string &installDir, const std::string &commandPath,
                                                  const ServerStartChoices &choices, const SettingsService *settings,
                                                  ServerId id, ConsoleChannel *console,
                                                  const ServerStop::Limits &saveLimits);

// Before the server in `installDir` starts: when it has no GameUserSettings.ini
// yet (as after its install), writes the application's copy with the remote
// console on, on a port none of `ports` takes, so that even its first run can
// be stopped safely. Gives what the server's row is to say of it: that it did
// and where the admin password is (never the password), or why the file
// could not be written; nothing when the server had its file.
std::optional<QString> seedMissingServerSettings(const std::string &installDir, const HostPorts &ports);

// From the start of `run`: when the server's GameUserSettings.ini gives it no
// usable remote console, its row says so, as a stop could only end it by
// force, and offers to turn it on for the next start.
void offerRemoteConsoleUnlessUsable(ServerOwner &owner, ProcessRun &run);
