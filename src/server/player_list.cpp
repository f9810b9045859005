#include "server/player_list.h"

#include "ini_file/ini_whitespace.h"
#include "server/terminal_text.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::string_view kNobodyOnline = "No Players Connected";
constexpr std::size_t kPlayerIdLength = 32;

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The text after the row number when `line` starts the row numbered `number`.
std::optional<std::string_view> afterRowNumber(std::string_view line, std::size_t number)
{
    const std::string digits = std::to_string(number);
    if (!line.starts_with(digits) || line.size() <= digits.size() || line[digits.size()] != '.')
        return std::nullopt;
    return line.substr(digits.size() + 1);
}

// Where the comma before the id is, when `line` ends with ", <id>".
std::optional<std::size_t> idCommaIn(std::string_view line)
{
    const std::size_t comma = line.rfind(',');
    if (comma == std::string_view::npos || !isPlayerId(trimWhitespace(line.substr(comma + 1))))
        return std::nullopt;
    return comma;
}

// The name as the console shows any program's text, on one line.
std::string shownName(std::string_view raw)
{
    std::string name = TerminalTextFilter().filter(raw);
    std::replace_if(
        name.begin(), name.end(), [](char c) { return c == '\n' || c == '\r' || c == '\t'; }, ' ');
    return std::string(trimWhitespace(name));
}

}  // namespace

bool isPlayerId(std::string_view id)
{
    return id.size() == kPlayerIdLength && std::all_of(id.begin(), id.end(), isHexDigit);
}

// The game numbers its rows from 0 and ends each with the player's id, but
// writes a name as it is, line breaks and all. So a row runs from the line
// with the next number to the line before the next number after an id, and
// its id is the one at the end of its last line: a name's line break continues
// its row, even where the name also holds an id or a number.
std::vector<OnlinePlayer> parsePlayerList(std::string_view answer)
{
    struct Row {
        std::string name;
        // Empty while the row has not reached its id.
        std::string id;
    };
    std::vector<Row> rows;
    while (!answer.empty()) {
        const std::size_t end = answer.find('\n');
        const std::string_view line = trimTrailingWhitespace(answer.substr(0, end));
        answer.remove_prefix(end == std::string_view::npos ? answer.size() : end + 1);
        if (line.empty())
            continue;
        std::optional<std::string_view> rest;
        if (rows.empty() || !rows.back().id.empty())
            rest = afterRowNumber(trimLeadingWhitespace(line), rows.size());
        if (rest) {
            rows.emplace_back();
        } else if (rows.empty()) {
            continue;
        } else {
            Row &row = rows.back();
            if (!row.id.empty())
                row.name += ", " + std::exchange(row.id, {});
            row.name += '\n';
            rest = line;
        }
        Row &row = rows.back();
        const std::optional<std::size_t> comma = idCommaIn(*rest);
        row.name += rest->substr(0, comma.value_or(rest->size()));
        if (comma)
            row.id = std::string(trimWhitespace(rest->substr(*comma + 1)));
    }
    std::vector<OnlinePlayer> players;
    for (const Row &row : rows) {
        if (!row.id.empty())
            players.push_back({shownName(row.name), row.id});
    }
    return players;
}

PlayerListAnswer readPlayerList(std::string_view answer)
{
    if (trimWhitespace(answer) == kNobodyOnline)
        return {PlayerListAnswer::Kind::Nobody, {}};
    std::vector<OnlinePlayer> players = parsePlayerList(answer);
    if (players.empty())
        return {PlayerListAnswer::Kind::NotAList, {}};
    return {PlayerListAnswer::Kind::Players, std::move(players)};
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
