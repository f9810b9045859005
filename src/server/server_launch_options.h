#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The class names of the official maps, offered for the server's first argument.
inline constexpr std::array<std::string_view, 8> officialServerMaps{
    "TheIsland_WP",  "TheCenter_WP", "ScorchedEarth_WP", "Aberration_WP",
    "Extinction_WP", "Astraeos_WP",  "Ragnarok_WP",      "Valguero_WP"};

// A map's class name can stand at the start of the server's first argument: letters,
// digits and underscores only, so that no "?option", space or quote can ride along
// into the server's URL options or its argument list.
bool isServerMapName(std::string_view name);

// The player limits that the settings screen offers.
inline constexpr std::int64_t minPlayerLimit = 1;
inline constexpr std::int64_t maxPlayerLimit = 255;
