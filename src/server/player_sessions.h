#pragma once

#include "server/player_list.h"

#include <vector>

// Who came and who went between two ListPlayers answers, by player id (a
// name may change, or be shared); in the order of the answers.
struct PlayerChanges {
    std::vector<OnlinePlayer> joined;
    std::vector<OnlinePlayer> left;
};

PlayerChanges playerChanges(const std::vector<OnlinePlayer> &before, const std::vector<OnlinePlayer> &now);
