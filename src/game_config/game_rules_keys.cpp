/*
 * Holds the fixed tables of rule keys and answers, from them, which of the two server files a key
 * belongs in. Each table is a static local built on the first call and handed out by const
 * reference, so references and pointers into it stay good until the program ends. belongsInGameIni
 * searches these tables and a list of further names; belongsInServerSettings asks it first and
 * only then looks in the settings catalogue. Key names are compared without regard to ASCII case
 * in both.
 */
#include "game_config/game_rules_keys.h"

#include "game_config/key_categories.h"
#include "game_config/translations.h"

#include <algorithm>
#include <cctype>

namespace {

// The size test comes first because this form of std::equal reads as many characters of b as a
// has. The casts matter too: std::tolower is undefined for a negative char, which a byte outside
// ASCII can be. "bautopvetimer" thus equals "bAutoPvETimer", while a mere prefix does not.
bool sameKey(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Fixes what the multipliers share: a default of "1.0" and a lowest value of 0. The strings are
// taken by value so that they can be moved into the entry.
CommonRuleKey multiplier(std::string key, RuleLabel label, bool alsoInServerSettings = false)
{
    return {std::move(key), std::move(label), RuleValueKind::Decimal, "1.0", 0.0, alsoInServerSettings};
}

// The std::nullopt says that a switch has no lowest value. The last false makes belongsInGameIni
// claim such a key for Game.ini alone.
CommonRuleKey trueFalse(std::string key, RuleLabel label)
{
    return {std::move(key), std::move(label), RuleValueKind::TrueFalse, "False", std::nullopt, false};
}

// Keys of Game.ini that hosts set often and that the screen shows no row for:
// they are still known as Game.ini's own when they stand in the other file.
constexpr std::array kOtherGameIniKeys = {
    "MatingSpeedMultiplier",
    "LayEggIntervalMultiplier",
    "BabyFoodConsumptionSpeedMultiplier",
    "BabyImprintAmountMultiplier",
    "KillXPMultiplier",
    "HarvestXPMultiplier",
    "CraftXPMultiplier",
    "GenericXPMultiplier",
    "SpecialXPMultiplier",
    "GlobalSpoilingTimeMultiplier",
    "GlobalItemDecompositionTimeMultiplier",
    "GlobalCorpseDecompositionTimeMultiplier",
    "PoopIntervalMultiplier",
    "CraftingSkillBonusMultiplier",
    "OverrideMaxExperiencePointsPlayer",
    "OverrideMaxExperiencePointsDino",
    "OverridePlayerLevelEngramPoints",
    "LevelExperienceRampOverrides",
    "OverrideNamedEngramEntries",
    "EngramEntryAutoUnlocks",
    "ConfigOverrideItemCraftingCosts",
    "ConfigOverrideSupplyCrateItems",
    "ConfigAddNPCSpawnEntriesContainer",
    "ConfigSubtractNPCSpawnEntriesContainer",
    "ConfigOverrideNPCSpawnEntriesContainer",
    "DinoClassDamageMultipliers",
    "DinoClassResistanceMultipliers",
    "NPCReplacements",
    "bDisableDinoRiding",
    "bDisableDinoTaming",
    "bOnlyAllowSpecifiedEngrams",
    "bUseSingleplayerSettings",
    "bAllowPlatformSaddleMultiFloors",
    "bAutoUnlockAllEngrams",
    "PerLevelStatsMultiplier_DinoTamed_Affinity",
};

}  // namespace

const std::vector<CommonRuleKey> &commonRuleKeys()
{
    // A trailing true marks a key read from both files, as for XPMultiplier, which makes both
    // home-file checks answer false for it. MaxNumberOfPlayersInTribe is spelled out because
    // neither helper makes a WholeNumber entry.
    static const std::vector<CommonRuleKey> keys{
        multiplier("XPMultiplier", {"Experience multiplier", "経験値の倍率"}, true),
        multiplier("TamingSpeedMultiplier", {"Taming speed multiplier", "テイム速度の倍率"}, true),
        multiplier("HarvestAmountMultiplier", {"Harvest amount multiplier", "採取量の倍率"}, true),
        multiplier("MatingIntervalMultiplier",
                   {"Mating interval multiplier (lower means more often)", "交配間隔の倍率 (小さいほど頻繁)"}),
        multiplier("EggHatchSpeedMultiplier", {"Egg hatch speed multiplier", "卵の孵化速度の倍率"}),
        multiplier("BabyMatureSpeedMultiplier", {"Baby mature speed multiplier", "赤ちゃんの成長速度の倍率"}),
        multiplier("BabyCuddleIntervalMultiplier", {"Baby cuddle interval multiplier (lower means more often)",
                                                    "赤ちゃんの世話の間隔の倍率 (小さいほど頻繁)"}),
        multiplier("BabyImprintingStatScaleMultiplier",
                   {"Imprinting stat bonus multiplier", "刷り込みによる能力ボーナスの倍率"}),
        multiplier("CropGrowthSpeedMultiplier", {"Crop growth speed multiplier", "作物の成長速度の倍率"}),
        multiplier("ResourcesRespawnPeriodMultiplier",
                   {"Resource respawn period multiplier (lower means sooner)",
                    "資源の再出現までの時間の倍率 (小さいほど早い)"},
                   true),
        multiplier("DinoTurretDamageMultiplier",
                   {"Damage multiplier of turrets against creatures", "タレットが恐竜に与えるダメージの倍率"}),
        trueFalse("bAllowUnlimitedRespecs",
                  {"Allow unlimited stat resets (Mindwipe Tonic)", "能力の振り直し (マインドワイプ) を無制限にする"}),
        trueFalse("bDisableStructurePlacementCollision",
                  {"Allow building through terrain and other structures", "地形や他の建造物と重なる建築を許可"}),
        {"MaxNumberOfPlayersInTribe",
         {"Most players in a tribe (0 for no limit)", "トライブの最大人数 (0 で無制限)"},
         RuleValueKind::WholeNumber,
         "0",
         0.0,
         false},
        trueFalse("bPassiveDefensesDamageRiderlessDinos", {"Passive defenses damage creatures without a rider",
                                                           "騎乗者のいない恐竜にも防衛設備がダメージを与える"}),
        trueFalse("bAutoPvETimer", {"Switch between PvE and PvP on a timer", "PvE と PvP を時間で自動的に切り替える"}),
    };
    return keys;
}

const std::array<RuleLabel, kStatCount> &statNames()
{
    // The position is the number in the key: Weight stands eighth, so it labels "[7]". Reordering
    // the entries would put names on the wrong keys, and a dropped one would still compile,
    // leaving an empty label at the end.
    static const std::array<RuleLabel, kStatCount> names{{
        {"Health", "体力"},
        {"Stamina", "スタミナ"},
        {"Torpidity", "気絶値"},
        {"Oxygen", "酸素"},
        {"Food", "食料"},
        {"Water", "水分"},
        {"Temperature", "温度"},
        {"Weight", "重量"},
        {"Melee", "近接攻撃力"},
        {"Speed", "移動速度"},
        {"Fortitude", "耐性"},
        {"Crafting", "製作速度"},
    }};
    return names;
}

const std::vector<StatFamily> &statFamilies()
{
    // Players' and wild creatures' points count fully by default; the tamed
    // creatures' defaults differ per stat and are left unnamed.
    static const std::array<std::string, kStatCount> ones{"1.0", "1.0", "1.0", "1.0", "1.0", "1.0",
                                                          "1.0", "1.0", "1.0", "1.0", "1.0", "1.0"};
    // Empty braces leave all twelve defaults as empty strings, the sign for "not known". One
    // prefix here begins another, "..._DinoTamed" and "..._DinoTamed_Add", so a lookup by prefix
    // must also check what follows it.
    static const std::vector<StatFamily> families{
        {"PerLevelStatsMultiplier_Player", {"Player stats per level", "プレイヤーのレベルごとの能力の倍率"}, ones},
        {"PerLevelStatsMultiplier_DinoTamed",
         {"Tamed creature stats per level", "テイムした恐竜のレベルごとの能力の倍率"},
         {}},
        {"PerLevelStatsMultiplier_DinoWild",
         {"Wild creature stats per level", "野生の恐竜のレベルごとの能力の倍率"},
         ones},
        {"PerLevelStatsMultiplier_DinoTamed_Add",
         {"Tamed creature stats added on taming", "テイム時に恐竜の能力に加わる値の倍率"},
         {}},
    };
    return families;
}

// The index is written in plain decimal and not checked, so callers keep it below kStatCount. The
// tamed family with stat 7 gives "PerLevelStatsMultiplier_DinoTamed[7]".
std::string statKey(const StatFamily &family, std::size_t stat)
{
    return family.keyPrefix + "[" + std::to_string(stat) + "]";
}

const std::vector<StructuredRuleKey> &structuredRuleKeys()
{
    using Kind = StructuredField::Kind;
    // The order of the fields is part of the contract: an edit names a field by its position, so
    // field 1 of ConfigOverrideItemMaxQuantity is Quantity.MaxItemQuantity. A dot in the path
    // means a nested group, here Quantity inside the record.
    static const std::vector<StructuredRuleKey> keys{
        {"ConfigOverrideItemMaxQuantity",
         {"Item stack sizes", "アイテムのスタック数"},
         {{"ItemClassString", {"Item class", "アイテムのクラス"}, Kind::Text, true},
          {"Quantity.MaxItemQuantity", {"Stack size", "スタック数"}, Kind::WholeNumber, false},
          {"Quantity.bIgnoreMultiplier",
           {"Ignore the stack multiplier", "スタック倍率を無視"},
           Kind::TrueFalse,
           false}}},
        {"OverrideEngramEntries",
         {"Engram overrides by index", "エングラムの上書き (番号で指定)"},
         {{"EngramIndex", {"Engram index", "エングラム番号"}, Kind::WholeNumber, false},
          {"EngramHidden", {"Hidden", "非表示"}, Kind::TrueFalse, false},
          {"EngramPointsCost", {"Points cost", "必要ポイント"}, Kind::WholeNumber, false},
          {"EngramLevelRequirement", {"Level required", "必要レベル"}, Kind::WholeNumber, false},
          {"RemoveEngramPreReq", {"Remove prerequisites", "前提条件を外す"}, Kind::TrueFalse, false}}},
    };
    return keys;
}

// False has two meanings: the key is unknown here, or it is known but may stand in ServerSettings
// as well. A caller that must tell them apart has to look at alsoInServerSettings, as
// belongsInServerSettings does.
bool belongsInGameIni(std::string_view key)
{
    for (const CommonRuleKey &common : commonRuleKeys()) {
        if (sameKey(common.key, key))
            return !common.alsoInServerSettings;
    }
    for (const StatFamily &family : statFamilies()) {
        // The size test keeps the read of the character after the prefix in range. Requiring '['
        // there separates the families: "PerLevelStatsMultiplier_DinoTamed_Add[2]" begins with the
        // DinoTamed prefix but goes on with '_', so it matches only at its own entry.
        // "PerLevelStatsMultiplier_DinoTamed_Affinity" matches no family and is found in the list
        // of other names below.
        if (key.size() > family.keyPrefix.size() && sameKey(key.substr(0, family.keyPrefix.size()), family.keyPrefix) &&
            key[family.keyPrefix.size()] == '[')
            return true;
    }
    for (const StructuredRuleKey &structured : structuredRuleKeys()) {
        if (sameKey(structured.key, key))
            return true;
    }
    return std::any_of(kOtherGameIniKeys.begin(), kOtherGameIniKeys.end(),
                       [key](const char *other) { return sameKey(other, key); });
}

bool belongsInServerSettings(std::string_view key)
{
    if (belongsInGameIni(key))
        return false;
    // Keys of both files passed the check above, since belongsInGameIni answers false for them.
    // They are dropped here so that true means ServerSettings alone: XPMultiplier gets false from
    // both functions and is at home in either file.
    for (const CommonRuleKey &common : commonRuleKeys()) {
        if (common.alsoInServerSettings && sameKey(common.key, key))
            return false;
    }
    // An entry's first member is its key, the only part compared.
    const auto inTable = [key](const StringTable &table) {
        return std::any_of(table.begin(), table.end(),
                           [key](const StringTable::Entry &entry) { return sameKey(entry.first, key); });
    };
    // The added labels name keys of other sections too: only these two tables are ServerSettings' alone.
    return inTable(keyMappings()) || isInAnyCategory(kServerSettingsSection, key);
}
