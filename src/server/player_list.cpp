#include "server/player_list.h"

#include "game_config/ini_whitespace.h"

namespace {

std::optional<OnlinePlayer> parsePlayerLine(std::string_view line)
{
    std::size_t digits = 0;
    while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9')
        ++digits;
    if (digits == 0 || digits >= line.size() || line[digits] != '.')
        return std::nullopt;
    const std::string_view rest = line.substr(digits + 1);
    const std::size_t comma = rest.rfind(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    const std::string_view name = trimWhitespace(rest.substr(0, comma));
    const std::string_view id = trimWhitespace(rest.substr(comma + 1));
    if (id.empty() || id.find(' ') != std::string_view::npos)
        return std::nullopt;
    return OnlinePlayer{std::string(name), std::string(id)};
}

}  // namespace

std::vector<OnlinePlayer> parsePlayerList(std::string_view answer)
{
    std::vector<OnlinePlayer> players;
    while (!answer.empty()) {
        const std::size_t end = answer.find('\n');
        if (auto player = parsePlayerLine(trimWhitespace(answer.substr(0, end))))
            players.push_back(std::move(*player));
        if (end == std::string_view::npos)
            break;
        answer.remove_prefix(end + 1);
    }
    return players;
}

std::optional<std::string> serverChatCommand(std::string_view message)
{
    std::string text;
    for (char c : message)
        text += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? ' ' : c;
    const std::string_view shown = trimWhitespace(text);
    if (shown.empty())
        return std::nullopt;
    return "ServerChat " + std::string(shown);
}
