#pragma once

#include <QObject>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// Reads, without waiting, the port that the GameUserSettings.ini of the server
// in `installDir` gives its remote console. `done` gets it while `context`
// lives; nothing when the remote console is off or the file cannot be read.
void readRemoteConsolePort(const std::string &installDir, QObject *context,
                           std::function<void(std::optional<std::uint16_t> port)> done);
