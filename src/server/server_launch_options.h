#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// The game ports a server may listen on: none of the system's well-known ports.
inline constexpr std::int64_t minGamePort = 1024;
inline constexpr std::int64_t maxGamePort = 65535;
// The port the server listens on when it is given none.
inline constexpr std::uint16_t defaultGamePort = 7777;

// `port` as a game port, or nothing when it is outside the ports offered.
std::optional<std::uint16_t> gamePortOf(std::int64_t port);

// CurseForge project ids of mods, in the order the server loads them.
using ModIds = std::vector<std::uint32_t>;

// The largest project id taken: CurseForge numbers its projects with 32-bit signed integers.
inline constexpr std::uint32_t maxModId = 2147483647;

enum class ModListProblem {
    // A piece holds something other than digits: a letter, a sign, a space within it.
    NotANumber,
    // Two commas with nothing between them, or a comma at either end.
    EmptyPiece,
    // Zero, or larger than any project id.
    OutOfRange,
};

// A list of mods as read from what the host typed: the ids, or why the text is no such list.
struct ModList {
    ModIds ids;
    std::optional<ModListProblem> problem;
};

// Reads "928102, 929420" (ids separated by commas, spaces around them dropped) into
// the ids in their order, each once. The empty text is no mods. Only digits are
// taken, so nothing typed can add another option to the server's arguments.
ModList parseModIds(std::string_view text);

// "928102,929420", as the server takes them and as they are stored.
std::string modIdsText(const ModIds &ids);

// The longest cluster id taken.
inline constexpr std::size_t maxClusterIdLength = 64;

enum class ClusterIdProblem {
    Empty,
    TooLong,
    // Something other than letters, digits, "-" and "_", or a "-" or "_" at the start.
    Character,
};

// Why `id` cannot name the cluster, or nothing when it can: letters, digits, "-"
// and "_", beginning with a letter or a digit, so that it reads as no option itself.
std::optional<ClusterIdProblem> clusterIdProblem(std::string_view id);

// The longest cluster folder taken, in characters: the Windows path limit.
inline constexpr std::size_t maxClusterFolderLength = 260;

enum class ClusterFolderProblem {
    // A quotation mark, a control character or text that is not UTF-8.
    Character,
    // Any kind of space: the server splits its arguments at spaces.
    Space,
    TooLong,
};

// Why `folder` cannot be given as the cluster's folder, or nothing when it can;
// the empty text (the server's own folder) can.
std::optional<ClusterFolderProblem> clusterFolderProblem(std::string_view folder);

// What a server is started with beyond its map, player limit and BattlEye choice.
// Each part is empty or unset when the host chose nothing for it.
struct ServerLaunchOptions {
    ModIds mods;
    ModIds passiveMods;
    // The cluster the server joins; empty: none.
    std::string clusterId;
    // Where the cluster keeps its transferred characters and items; empty: the server's own folder.
    std::string clusterFolder;
    std::optional<std::uint16_t> gamePort;
    // Whether players on Xbox and PlayStation may join as well as those on PC.
    bool allPlatforms = false;

    bool operator==(const ServerLaunchOptions &) const = default;
};
