/*
 * Compares two player lists by looking up each id of one in the other. The result itself is
 * searched too, so an id that one answer lists twice is reported once, under the name listed
 * first.
 */
#include "server/player_sessions.h"

#include <algorithm>

namespace {

bool holdsId(const std::vector<OnlinePlayer> &players, const std::string &id)
{
    return std::any_of(players.begin(), players.end(), [&id](const OnlinePlayer &player) { return player.id == id; });
}

}  // namespace

PlayerChanges playerChanges(const std::vector<OnlinePlayer> &before, const std::vector<OnlinePlayer> &now)
{
    PlayerChanges changes;
    for (const OnlinePlayer &player : now)
        if (!holdsId(before, player.id) && !holdsId(changes.joined, player.id))
            changes.joined.push_back(player);
    for (const OnlinePlayer &player : before)
        if (!holdsId(now, player.id) && !holdsId(changes.left, player.id))
            changes.left.push_back(player);
    return changes;
}
