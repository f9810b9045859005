#pragma once

#include "server/rcon_settings.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// Reads, without waiting, how the GameUserSettings.ini of the server in
// `installDir` sets up its remote console (a missing file: not at all).
// `done` gets it while `context` lives; nothing when the file cannot be read.
void readRemoteConsoleSettings(const std::string &installDir, QObject *context,
                               std::function<void(const std::optional<RconSettings> &settings)> done);

// Reads, without waiting, the port that the GameUserSettings.ini of the server
// in `installDir` gives its remote console. `done` gets it while `context`
// lives; nothing when the remote console is off or the file cannot be read.
void readRemoteConsolePort(const std::string &installDir, QObject *context,
                           std::function<void(std::optional<std::uint16_t> port)> done);
