#pragma once

#include "server/server_stop.h"

class ConsoleChannel;
class ProcessRegistry;
class SettingsService;

// Follows the servers of the stored install directories that run already
// (left running when Harbrix last quit, or when it ended unexpectedly) as if
// this run of Harbrix had started them: in `processes`, each with the launch
// the home screen gives its stored server, so that their crash restarts,
// schedule, update checks and world backups go on. A folder that several
// stored servers name is followed once, as the first of them. Done once the
// preference store has loaded; restarts and updates write into `console`.
void followRunningServers(ProcessRegistry &processes, ConsoleChannel &console, const ServerStop::Limits &stopLimits);

// The same, with the settings at hand; gives how many servers it found in all.
int followServersRunningNow(ProcessRegistry &processes, const SettingsService &settings, ConsoleChannel *console,
                            const ServerStop::Limits &stopLimits);
