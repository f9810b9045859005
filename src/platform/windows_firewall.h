#pragma once

#include "platform/failure.h"

#include <QString>

#include <memory>
#include <optional>

// What Windows Firewall is asked about one server: whether players may send
// to its game port (UDP), and whether its remote console's port is open to
// other computers, which it never should be.
struct FirewallQuestion {
    // The server's ArkAscendedServer.exe, as the system writes its path.
    QString executablePath;
    quint16 gamePort = 0;
    // Nothing while the remote console is off.
    std::optional<quint16> remoteConsolePort;
    // The name a rule that Harbrix adds is listed under.
    QString ruleName;
};

enum class FirewallVerdict { Allowed, NotAllowed, CouldNotTell };

struct FirewallReading {
    FirewallVerdict gamePort = FirewallVerdict::CouldNotTell;
    // An enabled inbound rule lets other computers reach the remote console.
    bool remoteConsoleOpen = false;
    // Why it could not tell; empty otherwise.
    QString why;
};

// Windows Firewall's inbound rules for the current profile, read without
// administrator rights, and one rule added with them. Both may block (the
// addition waits for the host's answer to Windows' prompt), so both run off
// the UI thread; an implementation takes calls from any thread.
class WindowsFirewall {
public:
    virtual ~WindowsFirewall() = default;

    virtual FirewallReading read(const FirewallQuestion &question) const = 0;
    // Adds the one rule that lets players in: UDP at the game port, for the
    // server's executable alone. Never more.
    virtual Result<Done> allowGamePort(const FirewallQuestion &question) = 0;
};

// The system's firewall; where there is none to ask (off Windows), one that
// cannot tell and adds nothing.
std::unique_ptr<WindowsFirewall> makeWindowsFirewall();
