#include "server/server_launch_options.h"

#include <algorithm>

namespace {

constexpr std::size_t kLongestMapName = 64;

bool isMapNameCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

bool isServerMapName(std::string_view name)
{
    return !name.empty() && name.size() <= kLongestMapName && std::ranges::all_of(name, isMapNameCharacter);
}
