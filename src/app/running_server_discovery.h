#pragma once

#include "server/server_stop.h"

class ConsoleChannel;
class ProcessRegistry;
class SettingsService;

// Follows the servers of the stored install directory that run already (left
// running when Harbrix last quit, or when it ended unexpectedly) as if this
// run of Harbrix had started them: in `processes`, with the launch the home
// screen gives a server, so that their crash restarts, schedule, update checks
// and world backups go on. Done once the preference store has loaded;
// restarts and updates write into `console`.
void followRunningServers(ProcessRegistry &processes, ConsoleChannel &console, const ServerStop::Limits &stopLimits);

// The same, with the settings at hand; gives how many servers it found.
int followServersRunningNow(ProcessRegistry &processes, const SettingsService &settings, ConsoleChannel *console,
                            const ServerStop::Limits &stopLimits);
