#pragma once

#include <cstdint>
#include <optional>
#include <string>

class IniDocument;

// The remote console as a server's GameUserSettings.ini sets it up.
struct RconSettings {
    bool enabled = false;
    // Nothing when the file gives no usable port.
    std::optional<std::uint16_t> port;
    std::string adminPassword;

    // Whether a stop can go through the remote console.
    bool usable() const { return enabled && port && !adminPassword.empty(); }
};

// The port the game's server uses when the file names none.
inline constexpr std::uint16_t kDefaultRconPort = 27020;

// Reads [ServerSettings] RCONEnabled, RCONPort and ServerAdminPassword. A
// missing port means the game's default.
RconSettings rconSettingsOf(const IniDocument &document);

// Turns the remote console on for the server's next start: RCONEnabled=True,
// and the port and admin password given; an admin password already set is kept.
void enableRcon(IniDocument &document, std::uint16_t port, const std::string &adminPassword);
