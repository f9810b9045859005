#include "game_config/key_categories.h"
#include "game_config/translations.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

std::vector<std::string> keysOf(const StringTable &table)
{
    std::vector<std::string> keys;
    for (const auto &entry : table)
        keys.push_back(entry.first);
    return keys;
}

TEST(KeyMappings, HoldsTheKeysInOrderWithDistinctLabels)
{
    const std::vector<std::string> expectedKeys{"ServerAdminPassword",
                                                "ServerPassword",
                                                "RCONPort",
                                                "ActiveMods",
                                                "ActiveMapMod",
                                                "AdminLogging",
                                                "DifficultyOffset",
                                                "ShowMapPlayerLocation",
                                                "AllowThirdPersonPlayer",
                                                "ServerCrosshair",
                                                "KickIdlePlayersPeriod",
                                                "TheMaxStructuresInRange",
                                                "StartTimeHour",
                                                "OxygenSwimSpeedStatMultiplier",
                                                "StructurePreventResourceRadiusMultiplier",
                                                "TribeNameChangeCooldown",
                                                "PlatformSaddleBuildAreaBoundsMultiplier",
                                                "AlwaysAllowStructurePickup",
                                                "StructurePickupTimeAfterPlacement",
                                                "StructurePickupHoldDuration",
                                                "AllowHideDamageSourceFromLogs",
                                                "DinoCharacterFoodDrainMultiplier",
                                                "DinoCharacterHealthRecoveryMultiplier",
                                                "DinoCharacterStaminaDrainMultiplier",
                                                "DinoDamageMultiplier",
                                                "DinoResistanceMultiplier",
                                                "DisableDinoDecayPvE",
                                                "DisableImprintDinoBuff",
                                                "DisableStructureDecayPvE",
                                                "DisableWeatherFog",
                                                "DontAlwaysNotifyPlayerJoined",
                                                "EnableExtraStructurePreventionVolumes",
                                                "DisablePvEGamma",
                                                "EnablePvPGamma",
                                                "globalVoiceChat",
                                                "HarvestAmountMultiplier",
                                                "HarvestHealthMultiplier",
                                                "ItemStackSizeMultiplier",
                                                "MaxPersonalTamedDinos",
                                                "MaxTamedDinos",
                                                "MaxTributeDinos",
                                                "MaxTributeItems",
                                                "DayCycleSpeedScale",
                                                "DayTimeSpeedScale",
                                                "NightTimeSpeedScale",
                                                "NonPermanentDiseases",
                                                "OverrideStructurePlatformPrevention",
                                                "PlayerCharacterFoodDrainMultiplier",
                                                "PlayerCharacterHealthRecoveryMultiplier",
                                                "PlayerCharacterStaminaDrainMultiplier",
                                                "PlayerCharacterWaterDrainMultiplier",
                                                "PlayerDamageMultiplier",
                                                "PlayerResistanceMultiplier",
                                                "PreventDiseases",
                                                "PreventMateBoost",
                                                "PreventOfflinePvP",
                                                "PreventOfflinePvPInterval",
                                                "PvPDinoDecay",
                                                "PreventSpawnAnimations",
                                                "PreventTribeAlliances",
                                                "ProximityChat",
                                                "PvEAllowStructuresAtSupplyDrops",
                                                "RandomSupplyCratePoints",
                                                "ResourcesRespawnPeriodMultiplier",
                                                "ServerForceNoHUD",
                                                "ServerHardcore",
                                                "serverPVE",
                                                "ShowFloatingDamageText",
                                                "StructureResistanceMultiplier",
                                                "TamingSpeedMultiplier",
                                                "XPMultiplier",
                                                "RaidDinoCharacterFoodDrainMultiplier",
                                                "PvEDinoDecayPeriodMultiplier",
                                                "AllowAnyoneBabyImprintCuddle",
                                                "AllowCaveBuildingPvE",
                                                "AllowFlyerCarryPvE",
                                                "AllowMultipleAttachedC4",
                                                "AllowRaidDinoFeeding",
                                                "PerPlatformMaxStructuresMultiplier",
                                                "AutoSavePeriodMinutes",
                                                "RCONServerGameLogBuffer",
                                                "ImplantSuicideCD",
                                                "AllowHitMarkers",
                                                "sg.ResolutionQuality",
                                                "sg.ViewDistanceQuality",
                                                "sg.AntiAliasingQuality",
                                                "sg.ShadowQuality",
                                                "sg.GlobalIlluminationQuality",
                                                "sg.ReflectionQuality",
                                                "sg.PostProcessQuality",
                                                "sg.TextureQuality",
                                                "sg.EffectsQuality",
                                                "sg.FoliageQuality",
                                                "sg.ShadingQuality"};
    EXPECT_EQ(keysOf(keyMappings()), expectedKeys);

    std::set<std::string> labels;
    int spaceLed = 0;
    for (const auto &[key, label] : keyMappings()) {
        EXPECT_FALSE(label.empty()) << key;
        EXPECT_NE(label, key);
        EXPECT_TRUE(labels.insert(label).second) << "label repeats: " << label;
        spaceLed += label.front() == ' ' ? 1 : 0;
        if (key.starts_with("sg.")) {
            EXPECT_TRUE(label.ends_with("の品質")) << key;
        }
    }
    EXPECT_EQ(spaceLed, 4);
}

TEST(KeyMappings, GivesTheListedLabelsExactly)
{
    const StringTable &labels = keyMappings();
    const std::vector<StringTable::Entry> rows{
        {"ServerAdminPassword", "サーバー管理者のパスワード"},
        {"ServerPassword", "サーバーアクセスパスワード"},
        {"RCONPort", "RCONのポート番号"},
        {"ActiveMods", "MOD ID のリスト (スペースなしでカンマで区切って 1 行で入力)"},
        {"DayCycleSpeedScale", "ARK 内の時間の経過のスケール係数"},
        {"DayTimeSpeedScale", "日中の ARK 内の時間の経過のスケール係数(この値を下げると、1 日の長さが長くなります)"},
        {"DifficultyOffset", "難易度レベル"},
        {"serverPVE", "PvPを無効にし、PvEを有効にする"},
        {"TribeNameChangeCooldown", "トライブの名前変更後のクールダウン時間"},
        {"StructurePreventResourceRadiusMultiplier", "リソース採取を防ぐ構造の範囲の乗数"},
        {"DinoCharacterFoodDrainMultiplier",
         "恐竜の食物消費の倍率(値が大きいほど恐竜はより早くお腹が空くようになります)"},
        {"DinoCharacterHealthRecoveryMultiplier", "恐竜の健康回復の倍率 (値が大きいほど恐竜の回復が速くなります)"},
        {"MaxPersonalTamedDinos", "トライブごとの恐竜のテイム制限（0では設定無効）"},
        {"OxygenSwimSpeedStatMultiplier", "酸素による泳ぎ速度の乗数"},
        {"TheMaxStructuresInRange", "範囲内での最大構造件数"},
        {"AllowCaveBuildingPvE", " PvEモードも洞窟内に建物を建築可能にする"},
        {"AllowFlyerCarryPvE", " 飛行恐竜が野生の生き物を拾うことを許可する"},
        {"AllowMultipleAttachedC4", " 恐竜に複数のC4を取り付け可能にする"},
        {"AllowRaidDinoFeeding", " ティタノサウルスを永続的に飼いならすことを許可"},
        {"DisablePvEGamma", "PvEモードでコンソールコマンドで「ガンマ」を使用できなくする"},
        {"AutoSavePeriodMinutes", "自動保存の間隔（分）"},
        {"sg.ResolutionQuality", "解像度の品質"}};
    for (const auto &[key, label] : rows)
        EXPECT_EQ(labels.find(key), label) << key;
    EXPECT_EQ(labels.find("ServerPVE"), std::nullopt);
    EXPECT_EQ(labels.find("serverpve"), std::nullopt);
}

TEST(SectionMappings, HoldsFourSectionsInOrder)
{
    EXPECT_EQ(sectionMappings().entries(),
              (std::vector<StringTable::Entry>{{"ServerSettings", "サーバー設定"},
                                               {"ScalabilityGroups", "スケーラビリティグループ"},
                                               {"SessionSettings", "セッション設定"},
                                               {"/Script/Engine.GameSession", ""}}));
}

TEST(ReverseMappings, MapEveryLabelBackInTheSourceOrder)
{
    const StringTable &keys = reverseKeyMappings();
    ASSERT_EQ(keys.size(), 94u);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys.entries()[i].first, keyMappings().entries()[i].second);
        EXPECT_EQ(keys.entries()[i].second, keyMappings().entries()[i].first);
    }
    EXPECT_EQ(keys.find(" PvEモードも洞窟内に建物を建築可能にする"), "AllowCaveBuildingPvE");
    EXPECT_EQ(keys.find("PvEモードも洞窟内に建物を建築可能にする"), std::nullopt);
    EXPECT_EQ(keys.find("DifficultyOffset"), std::nullopt);

    const StringTable &sections = reverseSectionMappings();
    EXPECT_EQ(sections.size(), 4u);
    EXPECT_EQ(sections.find(""), "/Script/Engine.GameSession");
    EXPECT_EQ(sections.find("サーバー設定"), "ServerSettings");

    EXPECT_EQ(&reverseKeyMappings(), &keys);
    EXPECT_EQ(&reverseSectionMappings(), &sections);
}

TEST(ReverseMappings, KeepTheLaterKeyOfASharedValueAtTheEarlierPlace)
{
    const StringTable reversed = reverseMapping({{"a", "x"}, {"b", "y"}, {"c", "x"}});
    EXPECT_EQ(reversed.entries(), (std::vector<StringTable::Entry>{{"x", "c"}, {"y", "b"}}));
}

TEST(KeyCategories, HoldTheTableInOrder)
{
    using Category = std::pair<std::string, std::vector<std::string>>;
    using Section = std::pair<std::string, std::vector<Category>>;
    const std::vector<Section> expected{
        {"ServerSettings",
         {{"時間設定", {"DayCycleSpeedScale", "DayTimeSpeedScale", "NightTimeSpeedScale"}},
          {"ゲーム設定",
           {"DifficultyOffset", "ServerHardcore", "serverPVE", "ShowMapPlayerLocation", "AllowThirdPersonPlayer",
            "ServerCrosshair", "PreventDiseases", "NonPermanentDiseases", "RandomSupplyCratePoints", "AllowHitMarkers",
            "AllowHideDamageSourceFromLogs", "EnableExtraStructurePreventionVolumes", "PreventOfflinePvP",
            "PvPDinoDecay", "StructureResistanceMultiplier", "XPMultiplier", "ItemStackSizeMultiplier",
            "ImplantSuicideCD"}},
          {"トライブ", {"TribeNameChangeCooldown", "PreventTribeAlliances", "ServerForceNoHUD"}},
          {"資源",
           {"StructurePreventResourceRadiusMultiplier", "ResourcesRespawnPeriodMultiplier", "HarvestAmountMultiplier",
            "HarvestHealthMultiplier"}},
          {"恐竜",
           {"DinoCharacterFoodDrainMultiplier", "DinoCharacterHealthRecoveryMultiplier",
            "DinoCharacterStaminaDrainMultiplier", "DinoDamageMultiplier", "DinoResistanceMultiplier",
            "RaidDinoCharacterFoodDrainMultiplier", "PvEDinoDecayPeriodMultiplier", "PreventMateBoost",
            "DisableDinoDecayPvE", "DisableImprintDinoBuff", "MaxPersonalTamedDinos", "MaxTamedDinos",
            "TamingSpeedMultiplier", "AllowAnyoneBabyImprintCuddle", "AllowFlyerCarryPvE", "AllowMultipleAttachedC4",
            "AllowRaidDinoFeeding"}},
          {"プレイヤー",
           {"OxygenSwimSpeedStatMultiplier", "PlayerCharacterFoodDrainMultiplier",
            "PlayerCharacterHealthRecoveryMultiplier", "PlayerCharacterStaminaDrainMultiplier",
            "PlayerCharacterWaterDrainMultiplier", "PlayerDamageMultiplier", "PlayerResistanceMultiplier"}},
          {"建築",
           {"TheMaxStructuresInRange", "AlwaysAllowStructurePickup", "StructurePickupTimeAfterPlacement",
            "StructurePickupHoldDuration", "DisableStructureDecayPvE", "OverrideStructurePlatformPrevention",
            "PvEAllowStructuresAtSupplyDrops", "AllowCaveBuildingPvE", "PerPlatformMaxStructuresMultiplier"}}}},
        {"ScalabilityGroups",
         {{"グラフィック",
           {"sg.ResolutionQuality", "sg.ViewDistanceQuality", "sg.AntiAliasingQuality", "sg.ShadowQuality",
            "sg.GlobalIlluminationQuality", "sg.ReflectionQuality", "sg.PostProcessQuality", "sg.TextureQuality",
            "sg.EffectsQuality", "sg.FoliageQuality", "sg.ShadingQuality"}}}},
    };

    std::vector<Section> actual;
    for (const SectionCategories &section : keyCategories()) {
        std::vector<Category> categories;
        for (const KeyCategory &category : section.categories)
            categories.emplace_back(category.label,
                                    std::vector<std::string>(category.keys.begin(), category.keys.end()));
        actual.emplace_back(section.section, std::move(categories));
    }
    EXPECT_EQ(actual, expected);
}

TEST(KeyCategories, ListSeventyTwoLabelledKeysAndLeaveTwentyTwoOut)
{
    std::set<std::string> categorized;
    std::size_t count = 0;
    for (const SectionCategories &section : keyCategories()) {
        for (const KeyCategory &category : section.categories) {
            for (const std::string &key : category.keys) {
                ++count;
                categorized.insert(key);
                EXPECT_TRUE(keyMappings().find(key).has_value()) << key;
            }
        }
    }
    EXPECT_EQ(count, 72u);
    EXPECT_EQ(categorized.size(), 72u);

    std::vector<std::string> uncategorized;
    for (const auto &entry : keyMappings()) {
        if (!categorized.contains(entry.first))
            uncategorized.push_back(entry.first);
    }
    EXPECT_EQ(uncategorized, (std::vector<std::string>{"ServerAdminPassword",
                                                       "ServerPassword",
                                                       "RCONPort",
                                                       "ActiveMods",
                                                       "ActiveMapMod",
                                                       "AdminLogging",
                                                       "KickIdlePlayersPeriod",
                                                       "StartTimeHour",
                                                       "PlatformSaddleBuildAreaBoundsMultiplier",
                                                       "DisableWeatherFog",
                                                       "DontAlwaysNotifyPlayerJoined",
                                                       "DisablePvEGamma",
                                                       "EnablePvPGamma",
                                                       "globalVoiceChat",
                                                       "MaxTributeDinos",
                                                       "MaxTributeItems",
                                                       "PreventOfflinePvPInterval",
                                                       "PreventSpawnAnimations",
                                                       "ProximityChat",
                                                       "ShowFloatingDamageText",
                                                       "AutoSavePeriodMinutes",
                                                       "RCONServerGameLogBuffer"}));
}

TEST(KeyCategories, TellWhetherAKeyStandsInACategoryOfItsSection)
{
    EXPECT_TRUE(isInAnyCategory("ServerSettings", "DifficultyOffset"));
    EXPECT_TRUE(isInAnyCategory("ScalabilityGroups", "sg.ShadingQuality"));
    EXPECT_FALSE(isInAnyCategory("ScalabilityGroups", "DifficultyOffset"));
    EXPECT_FALSE(isInAnyCategory("ServerSettings", "ServerPVE"));
    EXPECT_FALSE(isInAnyCategory("ServerSettings", "ServerAdminPassword"));
    EXPECT_FALSE(isInAnyCategory("SessionSettings", "DifficultyOffset"));
}

}  // namespace
