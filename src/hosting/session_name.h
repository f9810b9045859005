#pragma once

#include "core/result.h"
#include "hosting/seed_rcon_port.h"

#include <QObject>

#include <functional>
#include <optional>
#include <string>

// The session name is what players search for in the game's server list
// (SessionName in [SessionSettings] of the server's GameUserSettings.ini); the
// name Harbrix gives a server is the host's own, and the game never sees it.

// The server's session name, read now: the file is small and local. Nothing
// when the file or the key is missing, or the file cannot be read.
std::optional<std::string> sessionNameOf(const std::string &installDir);

// Writes `name` as the session name of the server in `installDir`, keeping the
// file it replaces as a backup; a server without the file gets it first from
// the application's copy (its remote console clear of `ports`). `done` gets
// the outcome once, while `context` lives.
void writeSessionName(const std::string &installDir, const HostPorts &ports, const std::string &name, QObject *context,
                      std::function<void(const Result<Done> &written)> done);
