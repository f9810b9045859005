/*
 * Checks the tables that decide which file a rule's key belongs to, and the names under which
 * rules and stats are shown. One parameterized test asks both lookup functions about each key, and
 * a plain test walks through the rule and stat tables looking for missing labels and repeated
 * keys.
 */
#include "game_config/game_rules_keys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Both flags are false for a key that should be reported as misplaced in neither file.
struct KeyHome {
    const char *key;
    bool gameIni;
    bool serverSettings;
};

class GameRulesKeyHome : public ::testing::TestWithParam<KeyHome> {};

TEST_P(GameRulesKeyHome, IsKnownFromTheTwoKeyLists)
{
    EXPECT_EQ(belongsInGameIni(GetParam().key), GetParam().gameIni);
    EXPECT_EQ(belongsInServerSettings(GetParam().key), GetParam().serverSettings);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, GameRulesKeyHome,
    ::testing::Values(
        KeyHome{"MatingIntervalMultiplier", true, false}, KeyHome{"matingintervalmultiplier", true, false},
        KeyHome{"PerLevelStatsMultiplier_Player[7]", true, false},
        KeyHome{"PerLevelStatsMultiplier_DinoTamed_Add[0]", true, false},
        KeyHome{"ConfigOverrideItemMaxQuantity", true, false}, KeyHome{"OverrideNamedEngramEntries", true, false},
        // Read from both files: in neither's wrong place.
        KeyHome{"XPMultiplier", false, false}, KeyHome{"HarvestAmountMultiplier", false, false},
        KeyHome{"ShowMapPlayerLocation", false, true}, KeyHome{"ServerAdminPassword", false, true},
        // Keys of GameUserSettings.ini's other sections do not go to ServerSettings.
        KeyHome{"SessionName", false, false}, KeyHome{"Port", false, false}, KeyHome{"SomethingOfAMod", false, false}),
    [](const ::testing::TestParamInfo<KeyHome> &info) {
        // Brackets are not allowed in test names, so "PerLevelStatsMultiplier_Player[7]" ends in
        // "Player_7_".
        std::string name;
        for (const char c : std::string(info.param.key))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        // Keeps the lower-case spelling of a key apart from the usual one by more than its case.
        return name + (std::islower(static_cast<unsigned char>(info.param.key[0])) ? "_lower" : "");
    });

TEST(GameRulesKeys, NameEveryStatOfEveryFamilyAndNoKeyTwice)
{
    // Rules and stats share one set, so a key listed in both tables is caught as well.
    std::set<std::string> keys;
    for (const CommonRuleKey &rule : commonRuleKeys()) {
        EXPECT_FALSE(rule.label.english.empty() || rule.label.japanese.empty()) << rule.key;
        EXPECT_TRUE(keys.insert(rule.key).second) << rule.key;
    }
    for (const StatFamily &family : statFamilies()) {
        for (std::size_t stat = 0; stat < kStatCount; ++stat)
            EXPECT_TRUE(keys.insert(statKey(family, stat)).second) << statKey(family, stat);
    }
    // Pins the numbers to the names: a shifted table would still have unique keys but label the
    // wrong stat.
    EXPECT_EQ(statKey(statFamilies().front(), 11), "PerLevelStatsMultiplier_Player[11]");
    EXPECT_EQ(statNames()[7].english, "Weight");
    EXPECT_EQ(statNames()[11].english, "Crafting");
}

}  // namespace
