#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The arguments of the one `netsh` run that lets players reach a server
// through Windows Firewall: an inbound allow rule for UDP at the game port,
// scoped to the server's own executable, so that no other program gains the
// port. Nothing else is opened (never the remote console's port). Nothing
// when the executable's path or the rule's name cannot be passed whole (a
// quotation mark, which no Windows path holds, would end the value early).
std::optional<std::vector<std::string>> firewallRuleArguments(std::string_view ruleName,
                                                              std::string_view executablePath, std::uint16_t gamePort);

// The arguments as one command line for ShellExecuteEx, which takes them as one text.
std::string joinedArguments(const std::vector<std::string> &arguments);

// Whether a firewall rule's local ports ("7777", "7777-7780,27015", "*", as
// Windows Firewall writes them) take `port` in. An empty list takes none.
bool portListCovers(std::string_view ports, std::uint16_t port);
