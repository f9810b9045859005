#include "server/server_launch_options.h"

#include <algorithm>

namespace {

constexpr std::size_t kLongestMapName = 64;

bool isMapNameCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isLetterOrDigit(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || isDigit(c); }

std::string_view trimmedSpaces(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::optional<ModListProblem> readModId(std::string_view piece, std::uint32_t &id)
{
    if (piece.empty())
        return ModListProblem::EmptyPiece;
    if (!std::ranges::all_of(piece, isDigit))
        return ModListProblem::NotANumber;
    std::uint64_t value = 0;
    for (char digit : piece) {
        value = value * 10 + static_cast<std::uint64_t>(digit - '0');
        if (value > maxModId)
            return ModListProblem::OutOfRange;
    }
    if (value == 0)
        return ModListProblem::OutOfRange;
    id = static_cast<std::uint32_t>(value);
    return std::nullopt;
}

// The next code point of the UTF-8 `text` from `at`, which moves past it; nothing when
// the bytes there are not UTF-8.
std::optional<char32_t> nextCodePoint(std::string_view text, std::size_t &at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80   ? 1
                               : lead < 0xC2 ? 0
                               : lead < 0xE0 ? 2
                               : lead < 0xF0 ? 3
                               : lead < 0xF5 ? 4
                                             : 0;
    if (length == 0)
        return std::nullopt;
    char32_t point = length == 1 ? lead : lead & (0x7Fu >> length);
    if (text.size() - at < length)
        return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0u) != 0x80u)
            return std::nullopt;
        point = (point << 6) | (next & 0x3Fu);
    }
    static constexpr char32_t kShortestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < kShortestOfLength[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
        return std::nullopt;
    at += length;
    return point;
}

bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029; }

// The spaces that Windows' and the server's own argument splitting may take as a break.
bool isSpace(char32_t c)
{
    return c == ' ' || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200B) || c == 0x202F || c == 0x205F ||
           c == 0x3000 || c == 0xFEFF;
}

}  // namespace

bool isServerMapName(std::string_view name)
{
    return !name.empty() && name.size() <= kLongestMapName && std::ranges::all_of(name, isMapNameCharacter);
}

std::optional<std::uint16_t> gamePortOf(std::int64_t port)
{
    if (port < minGamePort || port > maxGamePort)
        return std::nullopt;
    return static_cast<std::uint16_t>(port);
}

ModList parseModIds(std::string_view text)
{
    ModList list;
    if (trimmedSpaces(text).empty())
        return list;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        std::uint32_t id = 0;
        if (auto problem = readModId(trimmedSpaces(text.substr(start, comma - start)), id))
            return {{}, problem};
        if (std::ranges::find(list.ids, id) == list.ids.end())
            list.ids.push_back(id);
        if (comma == std::string_view::npos)
            return list;
        start = comma + 1;
    }
}

std::string modIdsText(const ModIds &ids)
{
    std::string text;
    for (std::uint32_t id : ids) {
        if (!text.empty())
            text += ',';
        text += std::to_string(id);
    }
    return text;
}

std::optional<ClusterIdProblem> clusterIdProblem(std::string_view id)
{
    if (id.empty())
        return ClusterIdProblem::Empty;
    if (id.size() > maxClusterIdLength)
        return ClusterIdProblem::TooLong;
    const bool allowed = isLetterOrDigit(id.front()) &&
                         std::ranges::all_of(id, [](char c) { return isLetterOrDigit(c) || c == '-' || c == '_'; });
    if (!allowed)
        return ClusterIdProblem::Character;
    return std::nullopt;
}

std::optional<ClusterFolderProblem> clusterFolderProblem(std::string_view folder)
{
    std::size_t characters = 0;
    std::optional<ClusterFolderProblem> problem;
    for (std::size_t at = 0; at < folder.size(); ++characters) {
        const std::optional<char32_t> c = nextCodePoint(folder, at);
        if (!c || *c == '"' || isControl(*c))
            return ClusterFolderProblem::Character;
        if (isSpace(*c))
            problem = ClusterFolderProblem::Space;
    }
    if (problem)
        return problem;
    if (characters > maxClusterFolderLength)
        return ClusterFolderProblem::TooLong;
    return std::nullopt;
}
