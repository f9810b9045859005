#include "server/steam_build_ids.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <vector>

namespace {

// Far deeper than Steam's own files nest; a text that goes deeper is not one.
constexpr int kMaxDepth = 32;
// Steam's builds are 32-bit numbers; twenty digits is room to spare, and a longer value is not a build.
constexpr std::size_t kMaxBuildDigits = 20;

struct Token {
    enum class Kind { Text, Open, Close } kind;
    std::string text;
    bool quoted = false;
};

// Splits KeyValues text into quoted strings, bare words and braces; "//" starts a comment.
std::vector<Token> tokenize(std::string_view text)
{
    std::vector<Token> tokens;
    std::size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++at;
        } else if (c == '/' && at + 1 < text.size() && text[at + 1] == '/') {
            at = std::min(text.find('\n', at), text.size());
        } else if (c == '{' || c == '}') {
            tokens.push_back({c == '{' ? Token::Kind::Open : Token::Kind::Close, {}});
            ++at;
        } else if (c == '"') {
            std::string value;
            ++at;
            while (at < text.size() && text[at] != '"') {
                if (text[at] == '\\' && at + 1 < text.size())
                    ++at;
                value += text[at++];
            }
            ++at;  // the closing quote, or past the end of a cut text
            tokens.push_back({Token::Kind::Text, std::move(value), true});
        } else {
            const std::size_t start = at;
            while (at < text.size() && !std::isspace(static_cast<unsigned char>(text[at])) && text[at] != '{' &&
                   text[at] != '}' && text[at] != '"')
                ++at;
            tokens.push_back({Token::Kind::Text, std::string(text.substr(start, at - start))});
        }
    }
    return tokens;
}

bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// The index after the block that opens at `open` (an Open token), or nothing
// when the block is cut or nested too deep.
std::optional<std::size_t> endOfBlock(const std::vector<Token> &tokens, std::size_t open)
{
    int depth = 0;
    for (std::size_t at = open; at < tokens.size(); ++at) {
        if (tokens[at].kind == Token::Kind::Open && ++depth > kMaxDepth)
            return std::nullopt;
        if (tokens[at].kind == Token::Kind::Close && --depth == 0)
            return at + 1;
    }
    return std::nullopt;
}

// Follows `path` of keys from the block that opens at `open`; the value of the last key.
std::optional<std::string> valueAt(const std::vector<Token> &tokens, std::size_t open,
                                   std::initializer_list<std::string_view> path)
{
    auto key = path.begin();
    std::size_t at = open + 1;
    const std::optional<std::size_t> end = endOfBlock(tokens, open);
    if (!end)
        return std::nullopt;
    std::size_t blockEnd = *end - 1;
    while (at + 1 < blockEnd) {
        if (tokens[at].kind != Token::Kind::Text)
            return std::nullopt;
        const bool wanted = sameIgnoringCase(tokens[at].text, *key);
        const Token &value = tokens[at + 1];
        if (value.kind == Token::Kind::Text) {
            if (wanted && std::next(key) == path.end())
                return value.text;
            at += 2;
            continue;
        }
        if (value.kind != Token::Kind::Open)
            return std::nullopt;
        const std::optional<std::size_t> inner = endOfBlock(tokens, at + 1);
        if (!inner)
            return std::nullopt;
        if (wanted && std::next(key) != path.end()) {
            ++key;
            blockEnd = *inner - 1;
            at += 2;
            continue;
        }
        at = *inner;
    }
    return std::nullopt;
}

// The build a value names, without leading zeros; nothing when it is not all digits.
std::optional<std::string> buildNumber(const std::optional<std::string> &value)
{
    if (!value || value->empty() || value->size() > kMaxBuildDigits ||
        !std::all_of(value->begin(), value->end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const std::size_t firstDigit = std::min(value->find_first_not_of('0'), value->size() - 1);
    return value->substr(firstDigit);
}

}  // namespace

std::optional<std::string> installedBuildId(std::string_view appManifest)
{
    const std::vector<Token> tokens = tokenize(appManifest);
    for (std::size_t at = 0; at + 1 < tokens.size(); ++at) {
        if (tokens[at].kind == Token::Kind::Text && sameIgnoringCase(tokens[at].text, "AppState") &&
            tokens[at + 1].kind == Token::Kind::Open)
            return buildNumber(valueAt(tokens, at + 1, {"buildid"}));
    }
    return std::nullopt;
}

std::optional<std::string> publicBuildId(std::string_view appInfoPrint, std::string_view appId)
{
    const std::vector<Token> tokens = tokenize(appInfoPrint);
    for (std::size_t at = 0; at + 1 < tokens.size(); ++at) {
        if (!tokens[at].quoted || tokens[at].text != appId || tokens[at + 1].kind != Token::Kind::Open)
            continue;
        if (std::optional<std::string> build =
                buildNumber(valueAt(tokens, at + 1, {"depots", "branches", "public", "buildid"})))
            return build;
    }
    return std::nullopt;
}

bool isNewerBuild(std::string_view candidate, std::string_view installed)
{
    // Without leading zeros, the number with more digits is the larger one.
    if (candidate.size() != installed.size())
        return candidate.size() > installed.size();
    return candidate > installed;
}

std::string appManifestPath(const std::string &installDir, std::string_view appId)
{
    return installDir + "\\steamapps\\appmanifest_" + std::string(appId) + ".acf";
}
