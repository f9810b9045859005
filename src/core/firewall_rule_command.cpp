/*
 * Builds the `netsh advfirewall` call for one inbound UDP rule, and reads the port lists of rules.
 * firewallRuleArguments refuses input it cannot quote and otherwise gives the arguments in order;
 * joinedArguments turns such a list into one line. portListCovers stands apart from both, and none
 * of them keeps state.
 */
#include "core/firewall_rule_command.h"

#include <charconv>

std::optional<std::vector<std::string>> firewallRuleArguments(std::string_view ruleName,
                                                              std::string_view executablePath, std::uint16_t gamePort)
{
    // Both values go inside quotation marks on a single command line, so a line break is refused
    // along with the quotation mark.
    const auto passable = [](std::string_view value) {
        return !value.empty() && value.find_first_of("\"\r\n") == std::string_view::npos;
    };
    if (!passable(ruleName) || !passable(executablePath) || gamePort == 0)
        return std::nullopt;
    return std::vector<std::string>{
        "advfirewall",
        "firewall",
        "add",
        "rule",
        "name=\"" + std::string(ruleName) + "\"",
        "dir=in",
        "action=allow",
        "program=\"" + std::string(executablePath) + "\"",
        "protocol=UDP",
        "localport=" + std::to_string(gamePort),
        "enable=yes",
        "profile=any",
    };
}

std::string joinedArguments(const std::vector<std::string> &arguments)
{
    // No quoting is added here: a value with spaces must arrive already quoted, as name= and
    // program= do.
    std::string line;
    for (const std::string &argument : arguments) {
        if (!line.empty())
            line += ' ';
        line += argument;
    }
    return line;
}

bool portListCovers(std::string_view ports, std::uint16_t port)
{
    while (!ports.empty()) {
        const std::size_t comma = ports.find(',');
        std::string_view item = ports.substr(0, comma);
        ports = comma == std::string_view::npos ? std::string_view() : ports.substr(comma + 1);
        while (!item.empty() && item.front() == ' ')
            item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ')
            item.remove_suffix(1);
        if (item == "*")
            return true;
        const std::size_t dash = item.find('-');
        // Gives 0 for text that is not wholly a number or that overflows, so 0 doubles as the mark
        // of a bad bound.
        const auto number = [](std::string_view text) {
            unsigned value = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            return error == std::errc() && end == text.data() + text.size() && !text.empty() ? value : 0u;
        };
        const unsigned low = number(item.substr(0, dash));
        // A single port is a range of one. "7777-7780" takes in 7779; "7777-" gives a high of 0
        // and takes nothing.
        const unsigned high = dash == std::string_view::npos ? low : number(item.substr(dash + 1));
        if (low != 0 && low <= port && port <= high)
            return true;
    }
    return false;
}
