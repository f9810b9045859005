#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A player on the server, as the remote console's ListPlayers names them.
struct OnlinePlayer {
    std::string name;
    // The player's id, which KickPlayer and BanPlayer take.
    std::string id;

    bool operator==(const OnlinePlayer &) const = default;
};

// Reads the game's answer to ListPlayers: "No Players Connected", or one line
// per player, "0. Name, 0002a1b2…". A name may hold commas; the id is what
// follows the last one. Lines of any other shape are left out.
std::vector<OnlinePlayer> parsePlayerList(std::string_view answer);

// The command that shows `message` to every player in game (the remote
// console's Broadcast does not reach them). Line breaks and other control
// characters become spaces, so the message stays one command; nothing when
// no text is left.
std::optional<std::string> serverChatCommand(std::string_view message);
