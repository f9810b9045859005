#pragma once

#include "preferences/server_settings.h"
#include "server/port_conflicts.h"

#include <QString>

#include <vector>

class SettingsService;

// The name a server goes by: the host's, or "Server <n>" after its id while
// the host has given none, which stays its name when others are removed.
QString serverName(const ServerSettings &server);

// Every stored server by name with the game port it is started on, in the
// order of the list. Their remote console ports are not here: each server's
// own game settings hold them.
std::vector<ServerPorts> storedServerPorts(const SettingsService &settings);
