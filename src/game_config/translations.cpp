#include "game_config/translations.h"

const StringTable &keyMappings()
{
    static const StringTable table{
        {"ServerAdminPassword", "サーバー管理者のパスワード"},
        {"ServerPassword", "サーバーアクセスパスワード"},
        {"RCONPort", "RCONのポート番号"},
        {"ActiveMods", "MOD ID のリスト (スペースなしでカンマで区切って 1 行で入力)"},
        {"ActiveMapMod", "有効なマップMODのID"},
        {"AdminLogging", "管理者コマンドのログをチャットに表示する"},
        {"DifficultyOffset", "難易度レベル"},
        {"ShowMapPlayerLocation", "マップにプレイヤーの位置を表示する"},
        {"AllowThirdPersonPlayer", "三人称視点を許可"},
        {"ServerCrosshair", "照準を表示する"},
        {"KickIdlePlayersPeriod", "放置プレイヤーをキックするまでの時間（秒）"},
        {"TheMaxStructuresInRange", "範囲内での最大構造件数"},
        {"StartTimeHour", "サーバー開始時の ARK 内の時刻"},
        {"OxygenSwimSpeedStatMultiplier", "酸素による泳ぎ速度の乗数"},
        {"StructurePreventResourceRadiusMultiplier", "リソース採取を防ぐ構造の範囲の乗数"},
        {"TribeNameChangeCooldown", "トライブの名前変更後のクールダウン時間"},
        {"PlatformSaddleBuildAreaBoundsMultiplier", "プラットフォームサドルの建築範囲の倍率"},
        {"AlwaysAllowStructurePickup", "建造物をいつでも回収可能にする"},
        {"StructurePickupTimeAfterPlacement", "設置後に建造物を回収できる時間（秒）"},
        {"StructurePickupHoldDuration", "建造物の回収に必要な長押し時間（秒）"},
        {"AllowHideDamageSourceFromLogs", "ログからダメージ元を隠すことを許可"},
        {"DinoCharacterFoodDrainMultiplier",
         "恐竜の食物消費の倍率(値が大きいほど恐竜はより早くお腹が空くようになります)"},
        {"DinoCharacterHealthRecoveryMultiplier", "恐竜の健康回復の倍率 (値が大きいほど恐竜の回復が速くなります)"},
        {"DinoCharacterStaminaDrainMultiplier", "恐竜のスタミナ消費の倍率"},
        {"DinoDamageMultiplier", "恐竜の与えるダメージの倍率"},
        {"DinoResistanceMultiplier", "恐竜の受けるダメージへの耐性の倍率"},
        {"DisableDinoDecayPvE", "PvEモードで恐竜の所有権の消失を無効にする"},
        {"DisableImprintDinoBuff", "刷り込みによる恐竜の能力ボーナスを無効にする"},
        {"DisableStructureDecayPvE", "PvEモードで建造物の劣化を無効にする"},
        {"DisableWeatherFog", "天候による霧を無効にする"},
        {"DontAlwaysNotifyPlayerJoined", "プレイヤーの参加を毎回は通知しないようにする"},
        {"EnableExtraStructurePreventionVolumes", "追加の建築禁止エリアを有効にする"},
        {"DisablePvEGamma", "PvEモードでコンソールコマンドで「ガンマ」を使用できなくする"},
        {"EnablePvPGamma", "PvPモードでコンソールコマンドで「ガンマ」の使用を許可"},
        {"globalVoiceChat", "全体ボイスチャットを有効にする"},
        {"HarvestAmountMultiplier", "採取量の倍率"},
        {"HarvestHealthMultiplier", "採取対象の耐久値の倍率"},
        {"ItemStackSizeMultiplier", "アイテムのスタック数の倍率"},
        {"MaxPersonalTamedDinos", "トライブごとの恐竜のテイム制限（0では設定無効）"},
        {"MaxTamedDinos", "サーバー全体の恐竜のテイム数の上限"},
        {"MaxTributeDinos", "アップロードできる恐竜の最大数"},
        {"MaxTributeItems", "アップロードできるアイテムの最大数"},
        {"DayCycleSpeedScale", "ARK 内の時間の経過のスケール係数"},
        {"DayTimeSpeedScale", "日中の ARK 内の時間の経過のスケール係数(この値を下げると、1 日の長さが長くなります)"},
        {"NightTimeSpeedScale", "夜間の ARK 内の時間の経過のスケール係数"},
        {"NonPermanentDiseases", "病気を永続しないものにする"},
        {"OverrideStructurePlatformPrevention", "プラットフォーム上への砲台の設置を許可"},
        {"PlayerCharacterFoodDrainMultiplier", "プレイヤーの食料消費の倍率"},
        {"PlayerCharacterHealthRecoveryMultiplier", "プレイヤーの体力回復の倍率"},
        {"PlayerCharacterStaminaDrainMultiplier", "プレイヤーのスタミナ消費の倍率"},
        {"PlayerCharacterWaterDrainMultiplier", "プレイヤーの水分消費の倍率"},
        {"PlayerDamageMultiplier", "プレイヤーの与えるダメージの倍率"},
        {"PlayerResistanceMultiplier", "プレイヤーの受けるダメージへの耐性の倍率"},
        {"PreventDiseases", "病気を無効にする"},
        {"PreventMateBoost", "つがいによる能力ボーナスを無効にする"},
        {"PreventOfflinePvP", "オフラインレイド防止を有効にする"},
        {"PreventOfflinePvPInterval", "オフラインレイド防止が有効になるまでの待ち時間（秒）"},
        {"PvPDinoDecay", "PvPモードで恐竜の所有権の消失を有効にする"},
        {"PreventSpawnAnimations", "スポーン時のアニメーションを無効にする"},
        {"PreventTribeAlliances", "トライブ同士の同盟を無効にする"},
        {"ProximityChat", "近くのプレイヤーとのみチャット可能にする"},
        {"PvEAllowStructuresAtSupplyDrops", "PvEモードで補給物資の近くへの建築を許可"},
        {"RandomSupplyCratePoints", "補給物資の落下地点をランダムにする"},
        {"ResourcesRespawnPeriodMultiplier", "資源の再出現間隔の倍率"},
        {"ServerForceNoHUD", "HUDを非表示にする"},
        {"ServerHardcore", "ハードコアモードにする"},
        {"serverPVE", "PvPを無効にし、PvEを有効にする"},
        {"ShowFloatingDamageText", "ダメージ量を数値で表示する"},
        {"StructureResistanceMultiplier", "建造物の受けるダメージへの耐性の倍率"},
        {"TamingSpeedMultiplier", "テイム速度の倍率"},
        {"XPMultiplier", "経験値の倍率"},
        {"RaidDinoCharacterFoodDrainMultiplier", "レイド恐竜の食物消費の倍率"},
        {"PvEDinoDecayPeriodMultiplier", "PvEモードで恐竜の所有権が消失するまでの期間の倍率"},
        {"AllowAnyoneBabyImprintCuddle", "誰でも赤ちゃん恐竜の刷り込みの世話をできるようにする"},
        {"AllowCaveBuildingPvE", " PvEモードも洞窟内に建物を建築可能にする"},
        {"AllowFlyerCarryPvE", " 飛行恐竜が野生の生き物を拾うことを許可する"},
        {"AllowMultipleAttachedC4", " 恐竜に複数のC4を取り付け可能にする"},
        {"AllowRaidDinoFeeding", " ティタノサウルスを永続的に飼いならすことを許可"},
        {"PerPlatformMaxStructuresMultiplier", "プラットフォームごとの最大建造物数の倍率"},
        {"AutoSavePeriodMinutes", "自動保存の間隔（分）"},
        {"RCONServerGameLogBuffer", "RCONで送るゲームログの行数"},
        {"ImplantSuicideCD", "インプラントでの自殺のクールダウン時間（秒）"},
        {"AllowHitMarkers", "ヒットマーカーの表示を許可"},
        {"sg.ResolutionQuality", "解像度の品質"},
        {"sg.ViewDistanceQuality", "描画距離の品質"},
        {"sg.AntiAliasingQuality", "アンチエイリアスの品質"},
        {"sg.ShadowQuality", "影の品質"},
        {"sg.GlobalIlluminationQuality", "グローバルイルミネーションの品質"},
        {"sg.ReflectionQuality", "反射の品質"},
        {"sg.PostProcessQuality", "ポストプロセスの品質"},
        {"sg.TextureQuality", "テクスチャの品質"},
        {"sg.EffectsQuality", "エフェクトの品質"},
        {"sg.FoliageQuality", "植生の品質"},
        {"sg.ShadingQuality", "シェーディングの品質"},
    };
    return table;
}

const StringTable &sectionMappings()
{
    static const StringTable table{
        {"ServerSettings", "サーバー設定"},
        {"ScalabilityGroups", "スケーラビリティグループ"},
        {"SessionSettings", "セッション設定"},
        {"/Script/Engine.GameSession", ""},
    };
    return table;
}

const StringTable &addedKeyLabels()
{
    static const StringTable table{
        {"SessionName", "サーバー名（セッション名）"},
        {"MaxPlayers", "最大プレイヤー数"},
        {"Port", "ゲームのポート番号"},
        {"QueryPort", "クエリのポート番号"},
        {"RCONEnabled", "RCON（リモートコンソール）を有効にする"},
        {"DinoCharacterFoodDrainMultiplier", "恐竜の食料消費速度の倍率"},
    };
    return table;
}

StringTable reverseMapping(const StringTable &table)
{
    StringTable reversed;
    for (const auto &[key, value] : table)
        reversed.set(value, key);
    return reversed;
}

const StringTable &reverseKeyMappings()
{
    static const StringTable table = reverseMapping(keyMappings());
    return table;
}

const StringTable &reverseSectionMappings()
{
    static const StringTable table = reverseMapping(sectionMappings());
    return table;
}
