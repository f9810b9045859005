#pragma once

#include "preferences/server_settings.h"
#include "server/process_registry.h"
#include "server/server_command_line.h"
#include "server/server_stop.h"

#include <QString>

#include <cstdint>
#include <string>

class ConsoleChannel;
class SettingsService;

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
// `settings` say (without settings: started once and left alone): started
// again after a crash and at its restart times, checked for updates and
// updated anonymously with the SteamCMD of `commandPath`, and its world
// backed up after a save within `saveLimits`. Restarts and updates write
// their output into `console` while it lives.
ProcessRegistry::ServerLaunch composeServerLaunch(const std::string &installDir, const std::string &commandPath,
                                                  const ServerStartChoices &choices, const SettingsService *settings,
                                                  ConsoleChannel *console, const ServerStop::Limits &saveLimits);
