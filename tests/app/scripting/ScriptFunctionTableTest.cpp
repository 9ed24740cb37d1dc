/*
 * Pins down the set of functions that configuration scripts can call by name, and how a function
 * without a working body behaves. The plain tests each fill a registry of their own and compare it
 * with the expected lists, so nothing leaks between them. The fixture tests work on the
 * process-wide registry instead, because script text is parsed against it, and they add one
 * pending function that the game's table does not have. A change to the registered functions
 * therefore has to be matched in the expected table and in the counts checked beside it.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/scripting/ScriptFunctionTable.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/script/PendingVelkScriptFunction.h"
#include "framework/script/ScriptError.h"
#include "framework/script/ScriptFunctionRegistry.h"
#include "framework/script/VelkScript.h"
#include "support/EngineFixture.h"

// A pending function of the test's own: the game's pending list empties as
// features land, and the behaviour must hold for whatever stays.
ISLES_PENDING_SCRIPT_FUNCTION(ExamplePendingVSF, "ExamplePending");

namespace {

// Every name the configuration can call, in registration order, with its class.
const std::vector<std::pair<std::string, std::string>> kTable = {
    {"Print", "PrintVelkScriptFunction"},
    {"RandomNumber", "RandomNumberVelkScriptFunction"},
    {"WeightedRandom", "WeightedRandomVelkScriptFunction"},
    {"AddCurrency", "AddCurrencyVelkScriptFunction"},
    {"AddItem", "AddItemVelkScriptFunction"},
    {"RandomItem", "RandomItemVelkScriptFunction"},
    {"AddInfiniteCurrency", "AddInfiniteCurrencyInfiniteVelkScriptFunction"},
    {"ModifyStat", "ModifyStatVelkScriptFunction"},
    {"RandomBlueprint", "RandomBlueprintVelkScriptFunction"},
    {"GetDailyRewardAmount", "GetDailyRewardAmountVelkScriptFunction"},
    {"AddTaskSetPoint", "AddTaskSetPointVelkScriptFunction"},
    {"GetTaskChestAmount", "GetTaskChestAmountVelkScriptFunction"},
    {"TaskChainAdd", "TaskChainAddVSF"},
    {"TaskChainMul", "TaskChainMulVSF"},
    {"UpgradeMaterialTask", "UpgradeMaterialTaskVSF"},
    {"CompleteOrdersTask", "CompleteOrdersTaskVSF"},
    {"HarvestMaterialTask", "HarvestMaterialTaskVSF"},
    {"ActivateBoostersTask", "ActivateBoostersTaskVSF"},
    {"UpgradeItemTask", "UpgradeItemTaskVSF"},
    {"LevelUpTask", "LevelUpTaskVSF"},
    {"ReachLevelTask", "ReachLevelTaskVSF"},
    {"UpgradeItemTypeToLevelTask", "UpgradeItemTypeToLevelTaskVSF"},
    {"EarnCurrencyTask", "EarnCurrencyTaskVSF"},
    {"SpendCurrencyTask", "SpendCurrencyTaskVSF"},
    {"CollectMaterialTask", "CollectMaterialTaskVSF"},
    {"CollectUniqueItemTask", "CollectUniqueItemTaskVSF"},
    {"CompleteEventStagesTask", "CompleteEventStagesTaskVSF"},
    {"OpenGameTask", "OpenGameTaskVSF"},
    {"LoginTask", "LoginTaskVSF"},
    {"ReachDungeonLevelTask", "ReachDungeonLevelTaskVSF"},
    {"DropGoldOnHarvest", "DropGoldOnHarvestVSF"},
    {"SpeedMulOnCollectBlueprint", "SpeedMulOnCollectBlueprintVSF"},
    {"SpeedMulOnCollectEvent", "SpeedMulOnCollectEventVSF"},
    {"OnCampUnlocked", "OnCampUnlockedTriggerVSF"},
    {"GetItemChestRarity", "GetItemChestRarityVSF"},
    {"GetItemChestTag", "GetItemChestTagVSF"},
    {"CreatePet", "CreatePetVSF"},
    {"SuperHarvest", "SuperHarvestVSF"},
    {"GetDynamicGoldAmount", "GetDynamicGoldAmountVSF"},
    {"DropExtraMaterialOnHarvest", "DropExtraMaterialOnHarvestVSF"},
    {"RandomMaterialByLevel", "RandomMaterialByLevelVSF"},
    {"FixedMaterial", "FixedMaterialVSF"},
    {"GetPlayerLevel", "GetPlayerLevelVSF"},
    {"GetBuildingUnlockLevel", "GetBuildingUnlockLevelVSF"},
    {"GetOrderByLevel", "GetOrderByLevelVSF"},
    {"GetBoardByLevel", "GetBoardByLevelVSF"},
    {"FixedBoard", "FixedBoardVSF"},
    {"TimedWorldGoal", "TimedWorldGoalVSF"},
    {"CollectMaterialWorldGoal", "CollectMaterialWorldGoalVSF"},
    {"DiamondMineCompleted", "DiamondMineCompletedVSF"},
    {"EnterWorld", "EnterWorldVSF"},
    {"OnPlayerLevelTrigger", "OnPlayerLevelTriggerVSF"},
    {"ActivateBoostedSpawnTime", "ActivateBoostedSpawnTimeVSF"},
    {"GetButterflyEventGoldAmount", "GetButterflyEventGoldAmountVSF"},
    {"UnlockFundStage", "UnlockFundStageVSF"},
    {"UnlockIslandPass", "UnlockIslandPassVSF"},
    {"CanPurchaseInEvent", "CanPurchaseInEventVSF"},
    {"GetWorldCurrency", "GetWorldCurrencyVSF"},
    {"GetActiveWorldMaterialTag", "GetActiveWorldMaterialTagVSF"},
    {"StartCollectEvent", "StartCollectEventVSF"},
    {"EndCollectEvent", "EndCollectEventVSF"},
    {"WorkerChest", "WorkerChestVSF"},
    {"IslandLevelGoal", "IslandLevelGoalVSF"},
    {"IslandLevelCompleted", "IslandLevelCompletedVSF"},
    {"RandomMaterials", "RandomMaterialsVSF"},
    {"FixedOrder", "FixedOrderVSF"},
    {"GetWorkerAmountByProgression", "GetWorkerAmountByProgressionVSF"},
    {"AddWorkerByRarity", "AddWorkerByRarityVSF"},
    {"TokenPiece", "TokenPieceVSF"},
    {"IncreaseGoldenTVMaxAmount", "IncreaseGoldenTVMaxAmountVSF"},
    {"IncreaseHeroBotTime", "IncreaseHeroBotTimeVSF"},
    {"IslandFund", "IslandFundVSF"},
    {"SeasonPassFund", "SeasonPassFundVSF"},
    {"ActivateDoubleOrderGoldBooster", "ActivateDoubleOrderGoldBoosterVSF"},
    {"OnItemsTrigger", "OnItemsTriggerVSF"},
    {"ExpireShopProduct", "ExpireShopProductVSF"},
    {"OnBoostedSpawnTimeTrigger", "OnBoostedSpawnTimeTriggerVSF"},
    {"DailyIAPOfferPurchased", "DailyIAPOfferPurchasedVSF"},
    {"AddOrderRequirementsToWarehouse", "AddOrderRequirementsToWarehouseVSF"},
    {"IncreaseDroneBoostTime", "IncreaseDroneBoostTimeVSF"},
    {"OnProductPurchasedTrigger", "OnProductPurchasedTriggerVSF"},
    {"ExtendIslandPass", "ExtendIslandPassVSF"},
    {"DropMaterials", "DropMaterialsVSF"},
    {"DropMaterialsGoldenBuff", "DropMaterialsGoldenBuffVSF"},
    {"IsRepeatedOfferReady", "IsRepeatedOfferReadyVSF"},
    {"EnterFishing", "EnterFishingVSF"},
    {"StartFishingEvent", "StartFishingEventVSF"},
    {"EnterFruitNinja", "EnterFruitNinjaVSF"},
    {"StartFruitNinjaEvent", "StartFruitNinjaEventVSF"},
    {"EndMiniGameEvent", "EndMiniGameEventVSF"},
    {"GetMaxOrderReward", "GetMaxOrderRewardVSF"},
    {"NoActiveOffer", "NoActiveOfferVSF"},
    {"CreateFlashOffer", "CreateFlashOfferVSF"},
    {"EnemySpawner", "EnemySpawnerVSF"},
    {"CombatWorldCompleted", "CombatWorldCompletedVSF"},
    {"CombatWorldGoal", "CombatWorldGoalVSF"},
    {"DropCurrency", "DropCurrencyVSF"},
    {"DropItem", "DropItemVSF"},
    {"InitCombatHero", "InitCombatHeroVSF"},
    {"GetDungeonEnemies", "GetDungeonEnemiesVSF"},
    {"GetHeroStat", "GetHeroStatVSF"},
    {"SplashDamage", "SplashDamageVSF"},
    {"UnlockMetaFeature", "UnlockMetaFeatureVSF"},
    {"OnFeatureUnlockTrigger", "OnFeatureUnlockTriggerVSF"},
    {"OpenPopup", "OpenPopupVSF"},
    {"IsMetaFeatureUnlocked", "IsMetaFeatureUnlockedVSF"},
    {"CanBuyBoostedSpawnTime", "CanBuyBoostedSpawnTimeVSF"},
    {"CompleteChainOffer", "CompleteChainOfferVSF"},
    {"RandomPlayerItem", "RandomPlayerItemVSF"},
    {"StartDungeonEvent", "StartDungeonEventVSF"},
    {"EndDungeonEvent", "EndDungeonEventVSF"},
    {"UnlockPremiumLand", "UnlockPremiumLandVSF"},
    {"V", "ValueVSF"},
    {"IsPremiumLandPurchasable", "IsPremiumLandPurchasableVSF"},
    {"StartTreasureMineEvent", "StartTreasureMineEventVSF"},
    {"EndTreasureMineEvent", "EndTreasureMineEventVSF"},
    {"EnterTreasureMine", "EnterTreasureMineVSF"},
    {"SpeedCombatPowerUp", "SpeedCombatPowerUpVSF"},
    {"BombCombatPowerUp", "BombCombatPowerUpVSF"},
    {"ShieldCombatPowerUp", "ShieldCombatPowerUpVSF"},
    {"ArcMovement", "ArcMovementVSF"},
    {"LinearMovement", "LinearMovementVSF"},
    {"MeleeAttacker", "MeleeAttackerVSF"},
    {"RangedAttacker", "RangedAttackerVSF"},
    {"OnHit", "OnHitVSF"},
    {"Poison", "PoisonVSF"},
    {"GetHero", "GetHeroVSF"},
    {"Heal", "HealVSF"},
    {"CounterAttackEffect", "CounterAttackEffectVSF"},
    {"OnHitIceBlastProjectile", "OnHitIceBlastProjectileVSF"},
    {"OnCreateIceBlastProjectile", "OnCreateIceBlastProjectileVSF"},
    {"IceBlastItemEffect", "IceBlastItemEffectVSF"},
    {"InitNinjaStarProjectile", "InitNinjaStarProjectileVSF"},
    {"BouncingProjectileItemEffect", "BouncingProjectileItemEffectVSF"},
    {"GetHighestRarityItem", "GetHighestRarityItemVSF"},
    {"GetGearUpOfferRarity", "GetGearUpOfferRarityVSF"},
    {"GetRequirementToMax", "GetRequirementToMaxVSF"},
    {"CompletePirateOffer", "CompletePirateOfferVSF"},
    {"ExpiredAndNotActiveShopProduct", "ExpiredAndNotActiveShopProductVSF"},
    {"NotPurchasedShopProduct", "NotPurchasedShopProductVSF"},
    {"StartPlinkoEvent", "StartPlinkoEventVSF"},
    {"EndPlinkoEvent", "EndPlinkoEventVSF"},
    {"EnterPlinko", "EnterPlinkoVSF"},
    {"Compare", "CompareVSF"},
    {"Between", "BetweenVSF"},
    {"CompleteSegmentedOffer", "CompleteSegmentedOfferVSF"},
    {"GetNextBoostedSpawnTime", "GetNextBoostedSpawnTimeVSF"},
    {"NotPurchasedShopProductWithTag", "NotPurchasedShopProductWithTagVSF"},
    {"UnlockPremiumSea", "UnlockPremiumSeaVSF"},
    {"EnterRoadBoard", "EnterRoadBoardVSF"},
    {"EndRoadBoardEvent", "EndRoadBoardEventVSF"},
    {"CompleteTutorial", "CompleteTutorialVSF"},
    {"AddDungeonUnitBuff", "AddDungeonUnitBuffVSF"},
    {"SkillUpdate", "SkillUpdateVSF"},
    {"GetHeroPosition", "GetHeroPositionVSF"},
    {"GetRandomPositionInRange", "GetRandomPositionInRangeVSF"},
    {"CreateProjectile", "CreateProjectileVSF"},
    {"InitScaleDownProjectile", "InitScaleDownProjectileVSF"},
    {"RotatingProjectileMovement", "RotatingProjectileMovementVSF"},
    {"SpinningBlade", "SpinningBladeVSF"},
    {"AddAdditionalProjectile", "AddAdditionalProjectileVSF"},
    {"AddHealth", "AddHealthVSF"},
    {"CanAddHealth", "CanAddHealthVSF"},
    {"LifeStealerSkill", "LifeStealerSkillVSF"},
    {"AddProjectileModifier", "AddProjectileModifier"},
    {"FireProjectile", "FireProjectileVSF"},
    {"BouncingProjectile", "BouncingProjectileVSF"},
    {"SpawnEnemy", "SpawnEnemyVSF"},
    {"LimitCurrencyDrop", "LimitCurrencyDropVSF"},
    {"MultipleRangedAttacker", "MultipleRangedAttackerVSF"},
    {"SkillMovementUpdate", "SkillMovementUpdateVSF"},
    {"InitDovrinFarmWorld", "InitDovrinFarmWorldVSF"},
    {"AddWorldSpawnTimeModifier", "AddWorldSpawnTimeModifierVSF"},
    {"IsPassedMapProgression", "IsPassedMapProgressionVSF"},
    {"IsPassedPlayerLevel", "IsPassedPlayerLevelVSF"},
    {"StartDarkestDungeonEvent", "StartDarkestDungeonEventVSF"},
    {"DarkestDungeon_TestRoom", "DarkestDungeonTestRoomVSF"},
    {"DarkestDungeon_RewardRoom", "DarkestDungeonRewardRoomVSF"},
    {"DarkestDungeon_TorchRoom", "DarkestDungeonTorchRoomVSF"},
    {"DarkestDungeon_TraderRoom", "DarkestDungeonTraderRoomVSF"},
    {"DarkestDungeon_CheckpointRoom", "DarkestDungeonCheckpointRoomVSF"},
    {"DarkestDungeonTorchLevel", "DarkestDungeonTorchLevelVSF"},
    {"DarkestDungeon_RoomPassed", "DarkestDungeonRoomPassedVSF"},
    {"DarkestDungeon_GamblerRoom", "DarkestDungeonGamblerRoomVSF"},
    {"DarkestDungeonRoomIsNot", "DarkestDungeonRoomIsNotVSF"},
    {"EnterDarkestDungeonEvent", "EnterDarkestDungeonEventVSF"},
    {"EndDarkestDungeonEvent", "EndDarkestDungeonEventVSF"}};

// The names whose features are not built yet. Each feature that lands
// removes its names here; nothing may be added.
const std::vector<std::string> kStillPending = {};

// Compares position by position, so a function registered in a new place fails here even if its
// name and class are right. The class has to be listed by hand because it does not follow from the
// name: "DarkestDungeon_TestRoom" loses its underscore in DarkestDungeonTestRoomVSF, and
// "AddProjectileModifier" has no suffix at all.
TEST(ScriptFunctionTable, RegistersEveryNameInOrderWithItsClass) {
  // A local registry holds just what RegisterAll puts there. The example pending function goes
  // only into the process-wide one, so it cannot upset the count or the order.
  ScriptFunctionRegistry registry;
  ScriptFunctionTable::RegisterAll(registry);
  // Both sizes are checked with ASSERT because the loop indexes the registry's names by positions
  // in the table. A shorter registry has to end the test here, before an index runs past its end.
  // Adding or removing a function means changing both numbers along with the table.
  ASSERT_EQ(registry.size(), 187u);
  ASSERT_EQ(kTable.size(), 187u);
  for (size_t i = 0; i < kTable.size(); ++i) {
    EXPECT_EQ(registry.names()[i], kTable[i].first) << i;
    // The lookup goes by the table's name, not by position, so this also shows that the name leads
    // to the right entry. Here name() is the class name, not the name scripts use.
    EXPECT_EQ(registry.Find(kTable[i].first)->name(), kTable[i].second) << kTable[i].first;
  }
}

// Registration can happen more than once in a process, as in the fixture below, which repeats it
// before each of its tests. A second pass must neither add names, nor reorder them, nor swap the
// class behind one.
TEST(ScriptFunctionTable, RunningAgainChangesNothing) {
  ScriptFunctionRegistry registry;
  ScriptFunctionTable::RegisterAll(registry);
  // This has to be a copy. A reference into the registry could follow the second registration and
  // end up compared with itself.
  const std::vector<std::string> names = registry.names();
  // Type descriptions cannot be copied, so their addresses are kept. They stay valid after the
  // second registration because type_info objects live until the program ends.
  std::vector<const std::type_info*> types;
  for (const auto& name : names) types.push_back(&registry.Find(name)->type());
  ScriptFunctionTable::RegisterAll(registry);
  EXPECT_EQ(registry.names(), names);
  // The pointer is followed so that the types are compared, not the addresses of their
  // descriptions, which may differ for one and the same type.
  for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(registry.Find(names[i])->type(), *types[i]);
}

// Finds pending functions by what they are, not by a flag or a name: each entry is created once
// and tested for the pending base class.
TEST(ScriptFunctionTable, ExactlyTheListedNamesAreStillPending) {
  ScriptFunctionRegistry registry;
  ScriptFunctionTable::RegisterAll(registry);
  std::vector<std::string> pending;
  for (const auto& name : registry.names()) {
    auto function = registry.Find(name)->Create();
    // The cast gives null for a function that does not derive from the pending base, so only
    // pending ones are collected, in registration order.
    if (dynamic_cast<PendingVelkScriptFunction*>(function.get()) != nullptr) pending.push_back(name);
  }
  // The expected list is empty, so a single pending function in the game's table fails this test,
  // and the output shows its name.
  EXPECT_EQ(pending, kStillPending);
}

// Lookup is by the exact name. The class-like spelling without the underscore, a lower-case
// "print" and the empty string must all be unknown, or a misspelt call in the configuration could
// pass for a real one.
TEST(ScriptFunctionTable, NamesThatAreAndAreNotRegistered) {
  ScriptFunctionRegistry registry;
  ScriptFunctionTable::RegisterAll(registry);
  EXPECT_TRUE(registry.Contains("V"));
  EXPECT_TRUE(registry.Contains("DarkestDungeon_TestRoom"));
  for (const char* name : {"DarkestDungeonTestRoom", "RandomNumberDouble", "Chance", "print", ""})
    EXPECT_FALSE(registry.Contains(name)) << name;
}

// Sets up the process-wide registry that VelkScript parses with, holding the game's functions and
// the example pending one.
class PendingFunctionTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The registry is shared by the whole process and may already be filled by an earlier test.
    // Calling this before each test relies on repeated registration changing nothing.
    ScriptFunctionTable::RegisterAll();
    // Added by hand because the game's table does not know this function. Without it the parser
    // would have no entry for the "#ExamplePending" calls below.
    VelkScript::Registry().AddFunction<ExamplePendingVSF>("ExamplePending");
  }
};

// A pending function may appear in configuration without breaking the parse. It fails only when
// something asks for its value, and the error then names the function to look for.
TEST_F(PendingFunctionTest, ParsesItsArgumentsAndFailsWhenEvaluatedNamingItself) {
  // The second argument is itself a call, so the parser has to handle nesting inside a pending
  // function. In the raw string the last bracket before the quote closes the literal, and the two
  // before it close RandomNumber and ExamplePending.
  auto function = VelkScript::ParseFunction(R"(#ExamplePending("id":"gold","amount":#RandomNumber("min":1,"max":2)))");
  // The text form gives the class name, while the error message further down uses the name written
  // in scripts.
  EXPECT_EQ(function->ToString(), "ExamplePendingVSF");
  FunctionData data;
  // Sandbox evaluation gets no placeholder value either: the call must throw with this flag set.
  data.isSandbox = true;
  try {
    function->Execute(&data);
    // Reached only if Execute returns. FAIL records the failure and leaves the test without
    // throwing a ScriptError, so the catch below does not hide it.
    FAIL() << "evaluated";
  } catch (const ScriptError& e) {
    // The whole message is compared, so rewording it in the pending base class means changing it
    // here too.
    EXPECT_STREQ(e.what(), "ExamplePending is not available yet");
  }
  // Asking for the possible results must throw as well. An empty list could be mistaken for a
  // function that yields nothing.
  EXPECT_THROW(function->GetAllPossibleResults(), ScriptError);
  // Neither missing arguments nor null data may change the outcome: the caller still gets a
  // ScriptError it can catch.
  EXPECT_THROW(VelkScript::ParseFunction("#ExamplePending()")->Execute(nullptr), ScriptError);
}

// The fixture calls RegisterAll without naming a registry, and this shows that the names land in
// the one VelkScript uses. Only presence is checked, since that registry also holds the example
// function and its size differs from the table's.
TEST_F(PendingFunctionTest, TheGameTableFillsTheProcessWideRegistry) {
  for (const auto& [name, cls] : kTable) EXPECT_TRUE(VelkScript::Registry().Contains(name)) << name;
}

}  // namespace
