#include "game_config/key_categories.h"

#include <algorithm>

const std::vector<SectionCategories> &keyCategories()
{
    static const std::vector<SectionCategories> table{
        {"ServerSettings",
         {
             {"時間設定", {"DayCycleSpeedScale", "DayTimeSpeedScale", "NightTimeSpeedScale"}},
             {"ゲーム設定",
              {"DifficultyOffset", "ServerHardcore", "serverPVE", "ShowMapPlayerLocation", "AllowThirdPersonPlayer",
               "ServerCrosshair", "PreventDiseases", "NonPermanentDiseases", "RandomSupplyCratePoints",
               "AllowHitMarkers", "AllowHideDamageSourceFromLogs", "EnableExtraStructurePreventionVolumes",
               "PreventOfflinePvP", "PvPDinoDecay", "StructureResistanceMultiplier", "XPMultiplier",
               "ItemStackSizeMultiplier", "ImplantSuicideCD"}},
             {"トライブ", {"TribeNameChangeCooldown", "PreventTribeAlliances", "ServerForceNoHUD"}},
             {"資源",
              {"StructurePreventResourceRadiusMultiplier", "ResourcesRespawnPeriodMultiplier",
               "HarvestAmountMultiplier", "HarvestHealthMultiplier"}},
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
               "PvEAllowStructuresAtSupplyDrops", "AllowCaveBuildingPvE", "PerPlatformMaxStructuresMultiplier"}},
         }},
        {"ScalabilityGroups",
         {
             {"グラフィック",
              {"sg.ResolutionQuality", "sg.ViewDistanceQuality", "sg.AntiAliasingQuality", "sg.ShadowQuality",
               "sg.GlobalIlluminationQuality", "sg.ReflectionQuality", "sg.PostProcessQuality", "sg.TextureQuality",
               "sg.EffectsQuality", "sg.FoliageQuality", "sg.ShadingQuality"}},
         }},
    };
    return table;
}

bool isInAnyCategory(std::string_view section, std::string_view key)
{
    const std::vector<SectionCategories> &table = keyCategories();
    const auto sectionFound = std::find_if(
        table.begin(), table.end(), [section](const SectionCategories &entry) { return entry.section == section; });
    if (sectionFound == table.end())
        return false;
    return std::any_of(sectionFound->categories.begin(), sectionFound->categories.end(),
                       [key](const KeyCategory &category) {
                           return std::find(category.keys.begin(), category.keys.end(), key) != category.keys.end();
                       });
}
