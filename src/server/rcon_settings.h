#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class IniDocument;

// The remote console as a server's GameUserSettings.ini sets it up.
struct RconSettings {
    bool enabled = false;
    // Nothing when the file gives no usable port.
    std::optional<std::uint16_t> port;
    std::string adminPassword;
    // Why a stop cannot go through the remote console, naming the key that is
    // missing or wrong; empty when it can. A text to translate, with "%1" in
    // place of the file's value, which `problemValue` holds quoted.
    std::string problem;
    std::string problemValue;

    // Whether a stop can go through the remote console.
    bool usable() const { return problem.empty(); }
};

// The port the game's server uses when the file names none.
inline constexpr std::uint16_t kDefaultRconPort = 27020;

// The port a remote console is given that has none yet: the game's default,
// unless one of `taken` (the ports the host's servers listen on) is it; then
// the next one up that none is.
std::uint16_t rconPortAvoiding(const std::vector<std::uint16_t> &taken);

// Reads [ServerSettings] RCONEnabled, RCONPort and ServerAdminPassword the way
// the game does: section and keys in any letter case, RCONEnabled true for
// "True", "Yes", "On" or a number other than 0. A missing port means the
// game's default.
RconSettings rconSettingsOf(const IniDocument &document);

// Turns the remote console on for the server's next start: RCONEnabled=True,
// a port and an admin password. A valid port and an admin password already in
// the file are kept; otherwise `port` and `adminPassword` are written. Keys
// keep the spelling they have in the file. Gives the port the server will use.
std::uint16_t enableRcon(IniDocument &document, std::uint16_t port, const std::string &adminPassword);
