#pragma once

#include "server/process_registry.h"

#include <QString>

#include <optional>
#include <string>

// Why a start or an install does not begin now. The screen shows each kind
// its own way (a running server with its Stop and Follow Log); the reason
// says it in words for everyone else.
struct WorkflowRefusal {
    enum class Kind {
        // A server started from the install directory still runs.
        ServerRunning,
        // A restore holds the install directory's world.
        WorldBusy,
        // Another of the host's servers is installed in the directory.
        DirectoryTaken,
        // SteamCMD installs or updates a server already, and it takes one run at a time.
        SteamCmdBusy,
    };

    Kind kind;
    QString reason;
    // The registry's entry of the running server, for ServerRunning.
    int runningServer = 0;
};

// The refusal of anything that would start a server or SteamCMD in
// `installDir` while a server started from there runs, or while a restore
// holds its world; none when neither is so.
std::optional<WorkflowRefusal> refusalInUse(const ProcessRegistry &processes, const std::string &installDir);
