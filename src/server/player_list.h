#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A player on the server, as the remote console's ListPlayers names them.
struct OnlinePlayer {
    // As it may be shown: without control characters, C1 controls or
    // bidirectional overrides, and a line break in it is a space.
    std::string name;
    // The player's id, which KickPlayer and BanPlayer take; always of the game's form (isPlayerId).
    std::string id;

    bool operator==(const OnlinePlayer &) const = default;
};

// The game's answer to ListPlayers, read: who is online, that nobody is, or
// that it is no list at all (an error text, something cut or garbled, an empty
// answer), which says nothing of who is online.
struct PlayerListAnswer {
    enum class Kind { Players, Nobody, NotAList };

    Kind kind = Kind::NotAList;
    // The players, when kind is Players.
    std::vector<OnlinePlayer> players;
};

// Whether `id` has the form of the game's player ids: an Epic Online Services
// id, 32 hexadecimal digits.
bool isPlayerId(std::string_view id);

// Reads the game's answer to ListPlayers: exactly "No Players Connected" (the
// game may add white space), or one row per player, "0. Name, 0002a1b2…". A
// row starts with its number and a full stop at the start of a line and ends
// with a comma and an id of the game's form at the end of a line: a name may
// hold commas, and a line break in a name continues the row it is in, so no
// name can make a row of its own. Text outside rows is left out.
PlayerListAnswer readPlayerList(std::string_view answer);

// The rows of a ListPlayers answer, as readPlayerList reads them.
std::vector<OnlinePlayer> parsePlayerList(std::string_view answer);

// The command that shows `message` to every player in game (the remote
// console's Broadcast does not reach them). Line breaks and other control
// characters become spaces, so the message stays one command; nothing when
// no text is left.
std::optional<std::string> serverChatCommand(std::string_view message);
