#pragma once

#include "preferences/server_settings.h"
#include "server/process_registry.h"

class SettingsService;

// Asks `launch` for the regular world backups that `settings` hold for the server `id`, each
// after a save asked for within `save`'s bounds. With backups off it leaves
// `launch` as it was.
void addWorldBackups(ProcessRegistry::ServerLaunch &launch, const SettingsService &settings,
                     const ServerStop::Limits &save, ServerId id = firstServerId);
