#pragma once

#include "preferences/server_settings.h"

#include <cstdint>
#include <string>
#include <vector>

class SettingsService;

// What the remote console of a server's new GameUserSettings.ini keeps clear
// of: the game port of each of the host's servers, and the remote console
// port of each other one, which that server's own file gives.
struct HostPorts {
    std::vector<std::uint16_t> gamePorts;
    std::vector<std::string> otherInstallDirs;
};

// The host's ports as `settings` hold them, seen from the server `id`.
HostPorts hostPortsBesides(const SettingsService &settings, ServerId id);

// The port for the server's new file: the game's default unless one of
// `ports` has it. Reads the other servers' files, a few small local files,
// so it may run on any thread; a file that cannot be read takes no port.
std::uint16_t seedRconPort(const HostPorts &ports);
