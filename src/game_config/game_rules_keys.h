#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The keys of Game.ini that the game rules screen shows, with their labels in
// English and Japanese, and the keys' home file, by which a key standing in
// the wrong one of the two server files is known.
//
// A default is the game's own value where its public server configuration
// documents it; where it does not, or not surely, it is empty, and the screen
// shows none rather than a guess.

// The section of Game.ini that the game reads its rules from.
inline constexpr const char *kGameRulesSection = "/script/shootergame.shootergamemode";
// The section of GameUserSettings.ini that holds the server's settings.
inline constexpr const char *kServerSettingsSection = "ServerSettings";

struct RuleLabel {
    std::string english;
    std::string japanese;
};

enum class RuleValueKind { Decimal, WholeNumber, TrueFalse };

struct CommonRuleKey {
    std::string key;
    RuleLabel label;
    RuleValueKind kind = RuleValueKind::Decimal;
    // The game's default as the file writes it, or empty when it is not known surely.
    std::string defaultValue;
    // The lowest value the game takes, where it defines one.
    std::optional<double> minimum;
    // The game reads this key from GameUserSettings.ini's ServerSettings as well.
    bool alsoInServerSettings = false;
};

const std::vector<CommonRuleKey> &commonRuleKeys();

// The per-level stat multipliers: keys "<prefix>[index]" for the twelve stats.
inline constexpr std::size_t kStatCount = 12;
struct StatFamily {
    std::string keyPrefix;
    RuleLabel label;
    // Per stat, the game's default, or empty when it is not known surely.
    std::array<std::string, kStatCount> defaults;
};

const std::array<RuleLabel, kStatCount> &statNames();
const std::vector<StatFamily> &statFamilies();
// "PerLevelStatsMultiplier_Player[3]".
std::string statKey(const StatFamily &family, std::size_t stat);

// A key whose every line is one record in the game's parenthesised syntax.
struct StructuredField {
    // The field's place in the record, names joined by '.'.
    std::string path;
    RuleLabel label;
    enum class Kind { Text, WholeNumber, TrueFalse } kind = Kind::Text;
    // Written as a quoted string.
    bool quoted = false;
};
struct StructuredRuleKey {
    std::string key;
    RuleLabel label;
    std::vector<StructuredField> fields;
};

const std::vector<StructuredRuleKey> &structuredRuleKeys();

// True for a key the game reads from Game.ini only.
bool belongsInGameIni(std::string_view key);
// True for a key that the game settings catalogue knows for GameUserSettings.ini
// and the game does not read from Game.ini.
bool belongsInServerSettings(std::string_view key);
