/*
 * Binds the names that configuration scripts call to the C++ classes that carry them out. Control
 * runs straight down one list with no branches, and the result lives entirely in the registry
 * passed in, as the table keeps no state. The two halves of an entry fail differently: a
 * misspelled class does not compile, while a misspelled name compiles and leaves the intended name
 * unregistered. The includes follow the folder layout, but the entries do not, so one feature's
 * names can lie far apart.
 */
#include "app/scripting/ScriptFunctionTable.h"

#include "app/scripting/PendingScriptFunctions.h"
#include "core/rewards/RewardScriptFunctions.h"
#include "core/stats/ModifyStatVelkScriptFunction.h"
#include "core/token_pieces/TokenPieceVSF.h"
#include "core/unlocks/MetaFeatureScriptFunctions.h"
#include "framework/script/PrintVelkScriptFunction.h"
#include "framework/script/RandomNumberVelkScriptFunction.h"
#include "framework/script/VelkScript.h"
#include "framework/script/WeightedRandomVelkScriptFunction.h"
#include "game/combat/combat/AttackScriptFunctions.h"
#include "game/combat/combat_effects/CombatItemEffectScriptFunctions.h"
#include "game/combat/combat_effects/DamageOverTimeScriptFunctions.h"
#include "game/combat/drops/CollectibleDropScriptFunctions.h"
#include "game/combat/dungeon_event/DungeonEventScriptFunctions.h"
#include "game/combat/dungeon_skills/DungeonSkillScriptFunctions.h"
#include "game/combat/dungeons/CombatGoalScriptFunctions.h"
#include "game/combat/dungeons/GetDungeonEnemiesVSF.h"
#include "game/combat/enemies/EnemyScriptFunctions.h"
#include "game/combat/harvest_effects/HarvestEffectScriptFunctions.h"
#include "game/combat/item_effects/IsMetaFeatureUnlockedVSF.h"
#include "game/combat/items/AddItemVelkScriptFunction.h"
#include "game/combat/items/GearScriptFunctions.h"
#include "game/combat/items/GetGearUpOfferRarityVSF.h"
#include "game/combat/power_ups/PowerUpScriptFunctions.h"
#include "game/combat/projectiles/ProjectileScriptFunctions.h"
#include "game/events/butterfly/GetButterflyEventGoldAmountVSF.h"
#include "game/events/collect_event/CollectEventScriptFunctions.h"
#include "game/events/darkest_dungeon/DarkestDungeonRooms.h"
#include "game/events/darkest_dungeon/DarkestDungeonScriptFunctions.h"
#include "game/events/golden_tv/IncreaseGoldenTVMaxAmountVSF.h"
#include "game/events/in_game_events/InGameEventScriptFunctions.h"
#include "game/events/mini_games/MiniGameScriptFunctions.h"
#include "game/events/plinko/PlinkoScriptFunctions.h"
#include "game/events/road_board/RoadBoardScriptFunctions.h"
#include "game/events/treasure_mine/TreasureMineScriptFunctions.h"
#include "game/island/boosters/ActivateDoubleOrderGoldBoosterVSF.h"
#include "game/island/boosters/BoostedSpawnTimeScriptFunctions.h"
#include "game/island/dovrin_farm/InitDovrinFarmWorldVSF.h"
#include "game/island/premium_land/PremiumLandScriptFunctions.h"
#include "game/island/premium_sea/UnlockPremiumSeaVSF.h"
#include "game/island/warehouse/AddOrderRequirementsToWarehouseVSF.h"
#include "game/map/bazaar/RandomPlayerItemVSF.h"
#include "game/map/islands/IslandScriptFunctions.h"
#include "game/map/map_buildings/OpenPopupVSF.h"
#include "game/shop/chain_offers/CompleteChainOfferVSF.h"
#include "game/shop/daily_shop/DailyIAPOffers.h"
#include "game/shop/flash_offers/CreateFlashOfferVSF.h"
#include "game/shop/funds/FundScriptFunctions.h"
#include "game/shop/island_pass/IslandPassScriptFunctions.h"
#include "game/shop/item_chests/ItemChestScriptFunctions.h"
#include "game/shop/pirate_offers/PirateOfferScriptFunctions.h"
#include "game/shop/repeating_offers/IsRepeatedOfferReadyVSF.h"
#include "game/shop/season_pass/SeasonPassFundVSF.h"
#include "game/shop/segmentation/SegmentationScriptFunctions.h"
#include "game/shop/shop/ShopScriptFunctions.h"
#include "game/shop/triggers/OnCampUnlockedTriggerVSF.h"
#include "game/tasks/tasks/AddTaskSetPointVelkScriptFunction.h"
#include "game/tasks/tasks/TaskChainScriptFunctions.h"
#include "game/tasks/tasks/TaskScriptFunctions.h"
#include "game/tasks/tutorial/CompleteTutorialVSF.h"
#include "game/world/drone/IncreaseDroneBoostTimeVSF.h"
#include "game/world/hero_bot/HeroBotScriptFunctions.h"
#include "game/world/level/DiamondMineCompletedVSF.h"
#include "game/world/level/WorldGoalScriptFunctions.h"
#include "game/world/level/WorldScriptFunctions.h"
#include "game/world/npcs/CreatePetVSF.h"
#include "game/world/orders/GetMaxOrderRewardVSF.h"
#include "game/world/triggers/TriggerScriptFunctions.h"
#include "game/world/workers/AddWorkerByRarityVSF.h"
#include "game/world/workers/WorkerChestVSF.h"

// Only picks the registry; the overload below does the work, so the same table can also fill a
// registry other than the shared one.
void ScriptFunctionTable::RegisterAll() { RegisterAll(VelkScript::Registry()); }

// One plain registration per name, in a fixed order; a name that is already
// registered keeps its class, so running the table again changes nothing.
void ScriptFunctionTable::RegisterAll(ScriptFunctionRegistry& registry) {
  // The quoted text is the contract with the configuration. Renaming a class touches only C++
  // code, while changing the text cuts off every script that still uses the old name. The long
  // class suffix is not part of the script name.
  registry.AddFunction<PrintVelkScriptFunction>("Print");
  registry.AddFunction<RandomNumberVelkScriptFunction>("RandomNumber");
  registry.AddFunction<WeightedRandomVelkScriptFunction>("WeightedRandom");
  registry.AddFunction<AddCurrencyVelkScriptFunction>("AddCurrency");
  registry.AddFunction<AddItemVelkScriptFunction>("AddItem");
  // RandomItem and the later RandomPlayerItem are separate entries with separate classes, so a
  // change to one does not reach the other.
  registry.AddFunction<RandomItemVelkScriptFunction>("RandomItem");
  // The class name says "Infinite" twice and the script name once, so the one cannot be worked out
  // from the other by cutting the suffix.
  registry.AddFunction<AddInfiniteCurrencyInfiniteVelkScriptFunction>("AddInfiniteCurrency");
  registry.AddFunction<ModifyStatVelkScriptFunction>("ModifyStat");
  registry.AddFunction<RandomBlueprintVelkScriptFunction>("RandomBlueprint");
  registry.AddFunction<GetDailyRewardAmountVelkScriptFunction>("GetDailyRewardAmount");
  registry.AddFunction<AddTaskSetPointVelkScriptFunction>("AddTaskSetPoint");
  registry.AddFunction<GetTaskChestAmountVelkScriptFunction>("GetTaskChestAmount");
  // From here most classes carry the short suffix VSF, and the script name is usually the class
  // name without it: TaskChainAddVSF becomes "TaskChainAdd". The exceptions are noted where they
  // occur.
  registry.AddFunction<TaskChainAddVSF>("TaskChainAdd");
  registry.AddFunction<TaskChainMulVSF>("TaskChainMul");
  // In the task entries the word Task belongs to the script name and only VSF is dropped:
  // UpgradeItemTaskVSF is called as "UpgradeItemTask", not "UpgradeItem".
  // UpgradeItemTypeToLevelTask is an entry of its own, not a form of UpgradeItemTask.
  registry.AddFunction<UpgradeMaterialTaskVSF>("UpgradeMaterialTask");
  registry.AddFunction<CompleteOrdersTaskVSF>("CompleteOrdersTask");
  registry.AddFunction<HarvestMaterialTaskVSF>("HarvestMaterialTask");
  registry.AddFunction<ActivateBoostersTaskVSF>("ActivateBoostersTask");
  registry.AddFunction<UpgradeItemTaskVSF>("UpgradeItemTask");
  registry.AddFunction<LevelUpTaskVSF>("LevelUpTask");
  registry.AddFunction<ReachLevelTaskVSF>("ReachLevelTask");
  registry.AddFunction<UpgradeItemTypeToLevelTaskVSF>("UpgradeItemTypeToLevelTask");
  registry.AddFunction<EarnCurrencyTaskVSF>("EarnCurrencyTask");
  registry.AddFunction<SpendCurrencyTaskVSF>("SpendCurrencyTask");
  registry.AddFunction<CollectMaterialTaskVSF>("CollectMaterialTask");
  registry.AddFunction<CollectUniqueItemTaskVSF>("CollectUniqueItemTask");
  registry.AddFunction<CompleteEventStagesTaskVSF>("CompleteEventStagesTask");
  registry.AddFunction<OpenGameTaskVSF>("OpenGameTask");
  registry.AddFunction<LoginTaskVSF>("LoginTask");
  registry.AddFunction<ReachDungeonLevelTaskVSF>("ReachDungeonLevelTask");
  registry.AddFunction<DropGoldOnHarvestVSF>("DropGoldOnHarvest");
  registry.AddFunction<SpeedMulOnCollectBlueprintVSF>("SpeedMulOnCollectBlueprint");
  registry.AddFunction<SpeedMulOnCollectEventVSF>("SpeedMulOnCollectEvent");
  // Here the script name drops Trigger as well as the suffix. The other trigger classes keep the
  // word, as in "OnPlayerLevelTrigger" and "OnItemsTrigger", so making this one match them would
  // break scripts that call "OnCampUnlocked".
  registry.AddFunction<OnCampUnlockedTriggerVSF>("OnCampUnlocked");
  registry.AddFunction<GetItemChestRarityVSF>("GetItemChestRarity");
  registry.AddFunction<GetItemChestTagVSF>("GetItemChestTag");
  registry.AddFunction<CreatePetVSF>("CreatePet");
  registry.AddFunction<SuperHarvestVSF>("SuperHarvest");
  registry.AddFunction<GetDynamicGoldAmountVSF>("GetDynamicGoldAmount");
  registry.AddFunction<DropExtraMaterialOnHarvestVSF>("DropExtraMaterialOnHarvest");
  registry.AddFunction<RandomMaterialByLevelVSF>("RandomMaterialByLevel");
  registry.AddFunction<FixedMaterialVSF>("FixedMaterial");
  registry.AddFunction<GetPlayerLevelVSF>("GetPlayerLevel");
  registry.AddFunction<GetBuildingUnlockLevelVSF>("GetBuildingUnlockLevel");
  registry.AddFunction<GetOrderByLevelVSF>("GetOrderByLevel");
  registry.AddFunction<GetBoardByLevelVSF>("GetBoardByLevel");
  registry.AddFunction<FixedBoardVSF>("FixedBoard");
  registry.AddFunction<TimedWorldGoalVSF>("TimedWorldGoal");
  registry.AddFunction<CollectMaterialWorldGoalVSF>("CollectMaterialWorldGoal");
  registry.AddFunction<DiamondMineCompletedVSF>("DiamondMineCompleted");
  registry.AddFunction<EnterWorldVSF>("EnterWorld");
  registry.AddFunction<OnPlayerLevelTriggerVSF>("OnPlayerLevelTrigger");
  // The boosted spawn time names are spread over the list: this one, OnBoostedSpawnTimeTrigger,
  // CanBuyBoostedSpawnTime and GetNextBoostedSpawnTime. Check all four when changing how the
  // feature is called from configuration.
  registry.AddFunction<ActivateBoostedSpawnTimeVSF>("ActivateBoostedSpawnTime");
  registry.AddFunction<GetButterflyEventGoldAmountVSF>("GetButterflyEventGoldAmount");
  registry.AddFunction<UnlockFundStageVSF>("UnlockFundStage");
  // The island pass has a second entry further down, ExtendIslandPass, with a class of its own.
  registry.AddFunction<UnlockIslandPassVSF>("UnlockIslandPass");
  registry.AddFunction<CanPurchaseInEventVSF>("CanPurchaseInEvent");
  registry.AddFunction<GetWorldCurrencyVSF>("GetWorldCurrency");
  registry.AddFunction<GetActiveWorldMaterialTagVSF>("GetActiveWorldMaterialTag");
  // The collect event has a Start and an End name but no Enter name, unlike the treasure mine and
  // Plinko events below, which have all three.
  registry.AddFunction<StartCollectEventVSF>("StartCollectEvent");
  registry.AddFunction<EndCollectEventVSF>("EndCollectEvent");
  registry.AddFunction<WorkerChestVSF>("WorkerChest");
  registry.AddFunction<IslandLevelGoalVSF>("IslandLevelGoal");
  registry.AddFunction<IslandLevelCompletedVSF>("IslandLevelCompleted");
  // Despite the close names, RandomMaterials is not another spelling of RandomMaterialByLevel
  // above; each has its own class.
  registry.AddFunction<RandomMaterialsVSF>("RandomMaterials");
  registry.AddFunction<FixedOrderVSF>("FixedOrder");
  registry.AddFunction<GetWorkerAmountByProgressionVSF>("GetWorkerAmountByProgression");
  registry.AddFunction<AddWorkerByRarityVSF>("AddWorkerByRarity");
  registry.AddFunction<TokenPieceVSF>("TokenPiece");
  registry.AddFunction<IncreaseGoldenTVMaxAmountVSF>("IncreaseGoldenTVMaxAmount");
  registry.AddFunction<IncreaseHeroBotTimeVSF>("IncreaseHeroBotTime");
  registry.AddFunction<IslandFundVSF>("IslandFund");
  registry.AddFunction<SeasonPassFundVSF>("SeasonPassFund");
  registry.AddFunction<ActivateDoubleOrderGoldBoosterVSF>("ActivateDoubleOrderGoldBooster");
  registry.AddFunction<OnItemsTriggerVSF>("OnItemsTrigger");
  // Easy to confuse with ExpiredAndNotActiveShopProduct further down: the names begin alike, but
  // they are two entries with two classes.
  registry.AddFunction<ExpireShopProductVSF>("ExpireShopProduct");
  registry.AddFunction<OnBoostedSpawnTimeTriggerVSF>("OnBoostedSpawnTimeTrigger");
  registry.AddFunction<DailyIAPOfferPurchasedVSF>("DailyIAPOfferPurchased");
  registry.AddFunction<AddOrderRequirementsToWarehouseVSF>("AddOrderRequirementsToWarehouse");
  registry.AddFunction<IncreaseDroneBoostTimeVSF>("IncreaseDroneBoostTime");
  registry.AddFunction<OnProductPurchasedTriggerVSF>("OnProductPurchasedTrigger");
  registry.AddFunction<ExtendIslandPassVSF>("ExtendIslandPass");
  // The plain and the golden form are two names with two classes, so a script picks the form by
  // the name it calls.
  registry.AddFunction<DropMaterialsVSF>("DropMaterials");
  registry.AddFunction<DropMaterialsGoldenBuffVSF>("DropMaterialsGoldenBuff");
  registry.AddFunction<IsRepeatedOfferReadyVSF>("IsRepeatedOfferReady");
  // Fishing and Fruit Ninja each have an Enter and a Start name, but there is no "EndFishingEvent"
  // or "EndFruitNinjaEvent" in the table. The End entry beside them, EndMiniGameEvent, names no
  // particular game.
  registry.AddFunction<EnterFishingVSF>("EnterFishing");
  registry.AddFunction<StartFishingEventVSF>("StartFishingEvent");
  registry.AddFunction<EnterFruitNinjaVSF>("EnterFruitNinja");
  registry.AddFunction<StartFruitNinjaEventVSF>("StartFruitNinjaEvent");
  registry.AddFunction<EndMiniGameEventVSF>("EndMiniGameEvent");
  registry.AddFunction<GetMaxOrderRewardVSF>("GetMaxOrderReward");
  registry.AddFunction<NoActiveOfferVSF>("NoActiveOffer");
  registry.AddFunction<CreateFlashOfferVSF>("CreateFlashOffer");
  registry.AddFunction<EnemySpawnerVSF>("EnemySpawner");
  registry.AddFunction<CombatWorldCompletedVSF>("CombatWorldCompleted");
  registry.AddFunction<CombatWorldGoalVSF>("CombatWorldGoal");
  registry.AddFunction<DropCurrencyVSF>("DropCurrency");
  registry.AddFunction<DropItemVSF>("DropItem");
  registry.AddFunction<InitCombatHeroVSF>("InitCombatHero");
  registry.AddFunction<GetDungeonEnemiesVSF>("GetDungeonEnemies");
  registry.AddFunction<GetHeroStatVSF>("GetHeroStat");
  registry.AddFunction<SplashDamageVSF>("SplashDamage");
  // The names around this feature are not uniform: UnlockMetaFeature and IsMetaFeatureUnlocked say
  // Meta, while OnFeatureUnlockTrigger leaves it out. A search for "MetaFeature" therefore misses
  // the trigger.
  registry.AddFunction<UnlockMetaFeatureVSF>("UnlockMetaFeature");
  registry.AddFunction<OnFeatureUnlockTriggerVSF>("OnFeatureUnlockTrigger");
  registry.AddFunction<OpenPopupVSF>("OpenPopup");
  registry.AddFunction<IsMetaFeatureUnlockedVSF>("IsMetaFeatureUnlocked");
  registry.AddFunction<CanBuyBoostedSpawnTimeVSF>("CanBuyBoostedSpawnTime");
  // Completion is registered separately for each kind of offer: chain here, then
  // CompletePirateOffer and CompleteSegmentedOffer below. A new kind needs its own entry.
  registry.AddFunction<CompleteChainOfferVSF>("CompleteChainOffer");
  registry.AddFunction<RandomPlayerItemVSF>("RandomPlayerItem");
  registry.AddFunction<StartDungeonEventVSF>("StartDungeonEvent");
  registry.AddFunction<EndDungeonEventVSF>("EndDungeonEvent");
  // Land has this entry and IsPremiumLandPurchasable; for the sea the table holds just
  // UnlockPremiumSea, so a script cannot swap Land for Sea in both names.
  registry.AddFunction<UnlockPremiumLandVSF>("UnlockPremiumLand");
  // The only one-letter name in the table, and one that cannot be guessed from the class. To find
  // its uses in configuration, search for the call "V", not for "Value".
  registry.AddFunction<ValueVSF>("V");
  registry.AddFunction<IsPremiumLandPurchasableVSF>("IsPremiumLandPurchasable");
  // The usual trio of an event: Start, End and Enter are three independent entries, and the table
  // itself sets no order among their calls.
  registry.AddFunction<StartTreasureMineEventVSF>("StartTreasureMineEvent");
  registry.AddFunction<EndTreasureMineEventVSF>("EndTreasureMineEvent");
  registry.AddFunction<EnterTreasureMineVSF>("EnterTreasureMine");
  registry.AddFunction<SpeedCombatPowerUpVSF>("SpeedCombatPowerUp");
  registry.AddFunction<BombCombatPowerUpVSF>("BombCombatPowerUp");
  registry.AddFunction<ShieldCombatPowerUpVSF>("ShieldCombatPowerUp");
  registry.AddFunction<ArcMovementVSF>("ArcMovement");
  registry.AddFunction<LinearMovementVSF>("LinearMovement");
  registry.AddFunction<MeleeAttackerVSF>("MeleeAttacker");
  registry.AddFunction<RangedAttackerVSF>("RangedAttacker");
  // Script names share one flat space without feature prefixes. Short ones such as "OnHit",
  // "Poison" and "Heal" are thus taken for the whole game: a later entry that reused one would be
  // ignored and the class here kept.
  registry.AddFunction<OnHitVSF>("OnHit");
  registry.AddFunction<PoisonVSF>("Poison");
  registry.AddFunction<GetHeroVSF>("GetHero");
  registry.AddFunction<HealVSF>("Heal");
  registry.AddFunction<CounterAttackEffectVSF>("CounterAttackEffect");
  // The ice blast is split over three entries, one for the hit, one for the creation and one for
  // the item effect. The hit entry is separate from the general OnHit above.
  registry.AddFunction<OnHitIceBlastProjectileVSF>("OnHitIceBlastProjectile");
  registry.AddFunction<OnCreateIceBlastProjectileVSF>("OnCreateIceBlastProjectile");
  registry.AddFunction<IceBlastItemEffectVSF>("IceBlastItemEffect");
  registry.AddFunction<InitNinjaStarProjectileVSF>("InitNinjaStarProjectile");
  // Not the same as BouncingProjectile further down: the ItemEffect ending is what tells the two
  // entries apart.
  registry.AddFunction<BouncingProjectileItemEffectVSF>("BouncingProjectileItemEffect");
  registry.AddFunction<GetHighestRarityItemVSF>("GetHighestRarityItem");
  registry.AddFunction<GetGearUpOfferRarityVSF>("GetGearUpOfferRarity");
  registry.AddFunction<GetRequirementToMaxVSF>("GetRequirementToMax");
  registry.AddFunction<CompletePirateOfferVSF>("CompletePirateOffer");
  registry.AddFunction<ExpiredAndNotActiveShopProductVSF>("ExpiredAndNotActiveShopProduct");
  // The form that takes a tag in its name, NotPurchasedShopProductWithTag, is a separate entry
  // below with its own class.
  registry.AddFunction<NotPurchasedShopProductVSF>("NotPurchasedShopProduct");
  registry.AddFunction<StartPlinkoEventVSF>("StartPlinkoEvent");
  registry.AddFunction<EndPlinkoEventVSF>("EndPlinkoEvent");
  registry.AddFunction<EnterPlinkoVSF>("EnterPlinko");
  registry.AddFunction<CompareVSF>("Compare");
  registry.AddFunction<BetweenVSF>("Between");
  registry.AddFunction<CompleteSegmentedOfferVSF>("CompleteSegmentedOffer");
  registry.AddFunction<GetNextBoostedSpawnTimeVSF>("GetNextBoostedSpawnTime");
  registry.AddFunction<NotPurchasedShopProductWithTagVSF>("NotPurchasedShopProductWithTag");
  registry.AddFunction<UnlockPremiumSeaVSF>("UnlockPremiumSea");
  // The road board has an Enter and an End name here but no Start name, so the trio of the other
  // events must not be assumed for it.
  registry.AddFunction<EnterRoadBoardVSF>("EnterRoadBoard");
  registry.AddFunction<EndRoadBoardEventVSF>("EndRoadBoardEvent");
  registry.AddFunction<CompleteTutorialVSF>("CompleteTutorial");
  registry.AddFunction<AddDungeonUnitBuffVSF>("AddDungeonUnitBuff");
  registry.AddFunction<SkillUpdateVSF>("SkillUpdate");
  registry.AddFunction<GetHeroPositionVSF>("GetHeroPosition");
  registry.AddFunction<GetRandomPositionInRangeVSF>("GetRandomPositionInRange");
  registry.AddFunction<CreateProjectileVSF>("CreateProjectile");
  registry.AddFunction<InitScaleDownProjectileVSF>("InitScaleDownProjectile");
  registry.AddFunction<RotatingProjectileMovementVSF>("RotatingProjectileMovement");
  registry.AddFunction<SpinningBladeVSF>("SpinningBlade");
  registry.AddFunction<AddAdditionalProjectileVSF>("AddAdditionalProjectile");
  registry.AddFunction<AddHealthVSF>("AddHealth");
  registry.AddFunction<CanAddHealthVSF>("CanAddHealth");
  registry.AddFunction<LifeStealerSkillVSF>("LifeStealerSkill");
  // The one class in the table without a suffix: class and script name are identical. A search for
  // VSF or VelkScriptFunction does not find this line.
  registry.AddFunction<AddProjectileModifier>("AddProjectileModifier");
  registry.AddFunction<FireProjectileVSF>("FireProjectile");
  registry.AddFunction<BouncingProjectileVSF>("BouncingProjectile");
  registry.AddFunction<SpawnEnemyVSF>("SpawnEnemy");
  registry.AddFunction<LimitCurrencyDropVSF>("LimitCurrencyDrop");
  registry.AddFunction<MultipleRangedAttackerVSF>("MultipleRangedAttacker");
  registry.AddFunction<SkillMovementUpdateVSF>("SkillMovementUpdate");
  registry.AddFunction<InitDovrinFarmWorldVSF>("InitDovrinFarmWorld");
  registry.AddFunction<AddWorldSpawnTimeModifierVSF>("AddWorldSpawnTimeModifier");
  registry.AddFunction<IsPassedMapProgressionVSF>("IsPassedMapProgression");
  registry.AddFunction<IsPassedPlayerLevelVSF>("IsPassedPlayerLevel");
  registry.AddFunction<StartDarkestDungeonEventVSF>("StartDarkestDungeonEvent");
  // The room names put an underscore after DarkestDungeon that the class names lack:
  // DarkestDungeonTorchRoomVSF is called as "DarkestDungeon_TorchRoom". Cutting the suffix alone
  // would give a name that is not registered.
  registry.AddFunction<DarkestDungeonTestRoomVSF>("DarkestDungeon_TestRoom");
  registry.AddFunction<DarkestDungeonRewardRoomVSF>("DarkestDungeon_RewardRoom");
  registry.AddFunction<DarkestDungeonTorchRoomVSF>("DarkestDungeon_TorchRoom");
  registry.AddFunction<DarkestDungeonTraderRoomVSF>("DarkestDungeon_TraderRoom");
  registry.AddFunction<DarkestDungeonCheckpointRoomVSF>("DarkestDungeon_CheckpointRoom");
  // No underscore here, nor in DarkestDungeonRoomIsNot, although their neighbours RoomPassed and
  // GamblerRoom have one. The spelling follows no rule that could be applied from the class name,
  // so copy it exactly.
  registry.AddFunction<DarkestDungeonTorchLevelVSF>("DarkestDungeonTorchLevel");
  registry.AddFunction<DarkestDungeonRoomPassedVSF>("DarkestDungeon_RoomPassed");
  registry.AddFunction<DarkestDungeonGamblerRoomVSF>("DarkestDungeon_GamblerRoom");
  registry.AddFunction<DarkestDungeonRoomIsNotVSF>("DarkestDungeonRoomIsNot");
  // Keeps Event at the end, unlike EnterPlinko, EnterTreasureMine and EnterRoadBoard.
  registry.AddFunction<EnterDarkestDungeonEventVSF>("EnterDarkestDungeonEvent");
  registry.AddFunction<EndDarkestDungeonEventVSF>("EndDarkestDungeonEvent");
}
