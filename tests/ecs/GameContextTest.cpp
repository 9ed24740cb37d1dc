/*
 * Checks the generated game context: its table of component names and slots, the accessors on
 * entities and on the context, listeners, and the JSON form used for saving. Much of it goes by
 * slot number: a name leads to a slot, and the slot selects the codec that writes or reads the
 * component and the place it takes on an entity. The names in the table below are spelled out by
 * hand, so a change in generated order or spelling shows as a failure. Later tests use the same
 * path to turn a plant into a component map and back, and finish with references between entities.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "ecs/Contexts.h"
#include "framework/utils/Json.h"
#include "generated/GameComponentsLookup.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameEventSystems.h"
#include "generated/GameMatcher.h"
#include "generated/core/camera/camera.ecs.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/stats/stats.ecs.h"
#include "generated/core/vfx/vfx.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/combat/combat/combat.ecs.h"
#include "generated/game/combat/dungeon_skills/dungeon_skills.ecs.h"
#include "generated/game/events/butterfly/butterfly.ecs.h"
#include "generated/game/island/board/board.ecs.h"
#include "generated/game/island/golden_bush/golden_bush.ecs.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "generated/ui/ui.ecs.h"
#include "platform/entities/FrameworkException.h"
#include "platform/entities/Group.h"

namespace {

// The game context's component names in slot order; they are also the keys
// of the save records, so spelling and case are binding.
// clang-format off
constexpr std::string_view kNames[] = {
    /*   0 */ "ActivateDroneNPC", "ActiveContextUIView", "ActiveGameState", "ActiveUIAnimations", "AddDungeonSkill",
              "AdditionalProjectiles", "Ally", "AllyProjectile", "AnyChapterCompletedListener", "AnyChapterListener",
    /*  10 */ "AnyChapterProgressionListener", "AnyChapterSceneElementAnimationCompleteListener",
              "AnyChapterSceneElementSparkleCompleteListener", "AnyCollectEventPieceListener",
              "AnyCollectEventPieceRemovedListener", "AnyCustomerOrderListener", "AnyCustomerOrderRemovedListener",
              "AnyDarkestDungeonDoorListener", "AnyDarkestDungeonDoorSelectedListener",
              "AnyDarkestDungeonDoorSelectedRemovedListener",
    /*  20 */ "AnyDarkestDungeonHeroListener", "AnyDarkestDungeonRoomChangingListener",
              "AnyDarkestDungeonRoomChangingRemovedListener", "AnyDarkestDungeonTapPriorityListener",
              "AnyDarkestDungeonTapPriorityRemovedListener", "AnyDroneNPCCooldownListener",
              "AnyDroneNPCCooldownRemovedListener", "AnyEnemyListener", "AnyEnemyRemovedListener",
              "AnyEnemySpawnerInfoListener",
    /*  30 */ "AnyEnemySpawnerListener", "AnyFishingSessionListener", "AnyFishingSessionRemovedListener",
              "AnyFruitNinjaSessionListener", "AnyFruitNinjaSessionRemovedListener", "AnyGoldenSeedListener",
              "AnyGoldenSeedRemovedListener", "AnyHealthListener", "AnyHeroBotActivatedListener",
              "AnyHeroBotActivatedRemovedListener",
    /*  40 */ "AnyHeroBotListener", "AnyInteractingTimerListener", "AnyInteractingTimerRemovedListener",
              "AnyLandCrateListener", "AnyLandCrateRemovedListener", "AnyMoveRoadBoardHeroListener",
              "AnyMoveRoadBoardHeroRemovedListener", "AnyOrderGoldBoosterListener",
              "AnyOrderGoldBoosterRemovedListener", "AnyOrderListener",
    /*  50 */ "AnyOrderRemovedListener", "AnyOrtographicSizeListener", "AnyPlinkoMiniGameListener",
              "AnyPlinkoScoreListener", "AnyPlinkoUndoableScoreListener", "AnyPlinkoUndoableScoreRemovedListener",
              "AnyProductionBoosterNPCListener", "AnyRoadBoardListener", "AnyRoadBoardReachedStartListener",
              "AnyRoadBoardReachedStartRemovedListener",
    /*  60 */ "AnySeaCrateListener", "AnySeaCrateRemovedListener", "AnySpawningGoldenBushesListener",
              "AnySpawnPlantTimerListener", "AnySpeedBoosterListener", "AnySpeedBoosterRemovedListener",
              "AnySpeedCombatPowerUpListener", "AnySpeedCombatPowerUpRemovedListener", "AnyTapHelperListener",
              "AnyTimedWorldGoalListener",
    /*  70 */ "AnyWorldSpawnTimeBoosterListener", "AnyWorldSpawnTimeBoosterRemovedListener", "ArcProjectile",
              "AssignedContextUIs", "Attacked", "AttackedListener", "Attacker", "AttackingTimer", "Backpack",
              "Balloon",
    /*  80 */ "Blocked", "BlockerOrder", "BlockNpcMovement", "Board", "BoardListener", "BoardObject",
              "BombCombatPowerUp", "BouncingProjectile", "ButterflyCollected", "Butterfly",
    /*  90 */ "CameraBounds", "Camera", "CameraShake", "CampBuilding", "CampBuildingListener", "ChangeGameState",
              "ChapterCompleted", "Chapter", "ChapterGameState", "ChapterProgression",
    /* 100 */ "ChapterReview", "ChapterReviewSceneElement", "ChapterScene", "ChapterSceneElementAnimating",
              "ChapterSceneElementAnimationComplete", "ChapterSceneElementAnimationCompleteListener",
              "ChapterSceneElementCompleted", "ChapterSceneElementCompletedListener",
              "ChapterSceneElementCompletedRemovedListener", "ChapterSceneElement",
    /* 110 */ "ChapterSceneElementSparkleComplete", "ChapterSceneElementSparkleCompleteListener",
              "ChapterSceneElementSparkle", "ChapterSceneElementSparkleListener", "ChapterTaskAvailable",
              "ChapterTaskCompleted", "ChapterTask", "CheckHeroNearby", "ClaimLevelRewards", "ClaimPlinkoRewards",
    /* 120 */ "ClaimRadioStationRewards", "Collectable", "CollectCollectible", "CollectCollectibleListener",
              "CollectCollectibleRemovedListener", "CollectEventPiece", "Collectible", "CollectibleCurrencyDrop",
              "CollectibleItemDrop", "CollectibleProduct",
    /* 130 */ "CollectingLandCrate", "CollectingLandCrateListener", "CollectingSeaCrate",
              "CollectingSeaCrateListener", "CollectMaterialWorldGoal", "CombatPowerUp", "CombatWorldGoal",
              "CompleteChapterTask", "CompleteFishing", "CompleteFruitNinja",
    /* 140 */ "CompleteOrder", "ConfigId", "ContextUIAnchor", "ContextUIObject", "CurrencyPlant", "CustomerOrder",
              "Damaged", "DamagedListener", "DamageOverTime", "DarkestDungeonBackground",
    /* 150 */ "DarkestDungeonCheckpoint", "DarkestDungeonCheckpointListener", "DarkestDungeonChest",
              "DarkestDungeonChestListener", "DarkestDungeonDoor", "DarkestDungeonDoorSelected",
              "DarkestDungeonEnemy", "DarkestDungeonFireball", "DarkestDungeonGambler", "DarkestDungeonGameState",
    /* 160 */ "DarkestDungeonHero", "DarkestDungeonRoomChanging", "DarkestDungeonRoom", "DarkestDungeonTapPriority",
              "DarkestDungeonTorchStatue", "DarkestDungeonTorchStatueListener", "DarkestDungeonTrader",
              "DarkestDungeonTraderListener", "Destroyed", "DestroyedListener",
    /* 170 */ "DestroyView", "DestroyViewListener", "DiamondChest", "DiamondChestTimer", "Died", "DiedListener",
              "DisableWorldSaving", "Dolphin", "DolphinDirection", "DolphinListener",
    /* 180 */ "DoubleTapped", "DovrinFarmEvent", "Draggable", "Dragging", "DraggingListener",
              "DraggingRemovedListener", "DroneNPCCooldown", "Dungeon", "DungeonUnitSkills", "Enemy",
    /* 190 */ "EnemyProjectile", "EnemySpawner", "EnemySpawnerInfo", "EnteredSink", "ExecutingLevelAction", "Finger",
              "FingerListener", "FireProjectile", "Fish", "Fishing",
    /* 200 */ "FishingGameState", "FishingHook", "FishingSession", "Freeze", "FreezeListener",
              "FreezeRemovedListener", "FruitNinjaBlade", "FruitNinja", "FruitNinjaFruit", "FruitNinjaGameState",
    /* 210 */ "FruitNinjaSession", "GameAnyButterflyListener", "GameAnyNpcListener", "GameAnyNpcRemovedListener",
              "GameAnyPlantListener", "GameAnyPlantRemovedListener", "GameStateTransition", "GameUnitStatsListener",
              "GeneratedByItem", "GenerateOrder",
    /* 220 */ "GiantHero", "GiantHeroListener", "GiantHeroRemovedListener", "Gold", "GoldenBushTimer",
              "GoldenBushTimerListener", "GoldenSeed", "GoldenSeedListener", "GravityDropProjectile", "Grid",
    /* 230 */ "GridElementDefinition", "GridElementPosition", "GridElementSize", "Harvested", "HarvestedListener",
              "Health", "HealthListener", "HeroBotActivated", "HeroBot", "HeroBotListener",
    /* 240 */ "HeroBotRemovedListener", "Hero", "HeroHarvested", "HeroHarvestedListener", "HeroListener",
              "HeroNearby", "HeroNearbyListener", "HeroNearbyRemovedListener", "HideContextUI", "HitAnimation",
    /* 250 */ "Hit", "IceBlastProjectile", "InGameEventWorld", "InputBlockerLevelAction", "InSea", "InSeaListener",
              "InSeaRemovedListener", "InteractableObject", "Interacted", "InteractingTimer",
    /* 260 */ "InvulnerableUnit", "Island", "IslandCooldown", "IslandCooldownListener",
              "IslandCooldownRemovedListener", "IslandLevel", "IslandLevelGoal", "IslandListener", "Joystick",
              "JoystickListener",
    /* 270 */ "LandCrate", "LandCrateTimer", "LastLevelAction", "LevelAction", "LevelGameState", "LevelIsland",
              "LevelSession", "LifeStealer", "LinearProjectile", "LoadChapter",
    /* 280 */ "LoadChapterReview", "LoadChapterScene", "LoadDarkestDungeonCheckpoint", "LoadDungeon", "LoadWorld",
              "LockCamera", "Magician", "MagicianSpawner", "MainBoard", "MapArea",
    /* 290 */ "MapAreaUnlocked", "MapAreaUnlockedListener", "MapAreaUnlocking", "MapBuildingBuilt",
              "MapBuildingBuiltListener", "MapBuilding", "MapBuildingInProgress", "MapBuildingInProgressListener",
              "MapBuildingInProgressRemovedListener", "MapBuildingReady",
    /* 300 */ "MapBuildingReadyListener", "MapGameState", "MaterialCollected", "MaterialHarvested", "MeleeAttacker",
              "MergedPlant", "MergedPlantListener", "MergePlant", "MissedProjectile", "MoveCamera",
    /* 310 */ "Move", "MoveListener", "MoveRemovedListener", "MoveRoadBoardHero", "Moving", "MultipleRangedAttacker",
              "NearbyTooltip", "NewPlant", "NpcBehavior", "Npc",
    /* 320 */ "NpcFleeBehavior", "NpcMove", "NpcMoveListener", "NpcMoveRemovedListener", "NpcWanderBehavior",
              "NpcWork", "NpcWorkListener", "NpcWorkRemovedListener", "OnEnteredGameState", "OnEnteringGameState",
    /* 330 */ "OnExitedGameState", "OnExitingGameState", "OnScreen", "Order", "OrderGoldBooster", "OrderListener",
              "OrderRemovedListener", "OrtographicSize", "PetCollect", "PetCollectListener",
    /* 340 */ "PetCollectRemovedListener", "Pet", "PetMaterialCheckCooldown", "PetPick", "Pickup", "PirateOfferShip",
              "Plant", "PlantOrder", "PlantProducing", "PlantProducingListener",
    /* 350 */ "PlantReadyToCollect", "PlantReadyToCollectListener", "PlinkoBall", "PlinkoBoard", "PlinkoGameState",
              "PlinkoMiniGame", "PlinkoScore", "PlinkoSink", "PlinkoSinkMultiplier", "PlinkoSinkMultiplierListener",
    /* 360 */ "PlinkoSpawner", "PlinkoSpawnerUsed", "PlinkoSpawnerUsedListener", "PlinkoUndoableScore", "Position",
              "PositionListener", "Prefab", "PremiumLandIsland", "PremiumLandSpawner", "PremiumSeaCrate",
    /* 370 */ "PremiumSeaTrigger", "ProductionBoosterNPC", "ProductionBoosterNPCListener", "ProductOrder",
              "Projectile", "ProjectileHit", "ProjectileHitHistory", "ProjectileHitOnReach", "ProjectileHitVFX",
              "ProjectileLifetime",
    /* 380 */ "ProjectileModifiers", "ProjectileOwner", "ProjectileReached", "PullingHookState", "PutDown",
              "RangedAttacker", "ReadyToBuildMapBuilding", "ReadyToBuildMapBuildingListener",
              "RefreshWorkerHouseChances", "RichTrader",
    /* 390 */ "Rigidbody", "RoadBoard", "RoadBoardGameState", "RoadBoardHero", "RoadBoardHideTileContent",
              "RoadBoardHideTileContentListener", "RoadBoardHideTileContentRemovedListener", "RoadBoardReachedStart",
              "RoadBoardSkellySkipped", "RoadBoardStartTile",
    /* 400 */ "RoadBoardTile", "RoadBoardTileInfo", "RoadBoardTileListener", "RoadBoardTilePassed",
              "RoadBoardTilePassedListener", "RotatingProjectile", "Rotation", "RotationListener", "Scale",
              "ScaleDownProjectile",
    /* 410 */ "ScaleListener", "Scene", "SceneLoaded", "SceneLoading", "SceneUnloaded", "SceneUnloading", "SeaCrate",
              "SelectedByNpc", "SelectedIsland", "SelectedIslandListener",
    /* 420 */ "SelectedIslandRemovedListener", "ShieldCombatPowerUp", "Shield", "ShieldListener",
              "ShieldRemovedListener", "ShowPopupLevelAction", "SinkUsed", "SkipTimer", "SpawnCollectible",
              "SpawnGoldenBush",
    /* 430 */ "SpawningGoldenBushes", "SpawnPlantTimer", "SpeedBooster", "SpeedBoosterNPC", "SpeedCombatPowerUp",
              "SpreadFire", "StartChapterSceneElementAnimation", "StartFishing", "TapHelper", "Tappable",
    /* 440 */ "Tapped", "TappedListener", "Targetable", "Target", "Targeter", "ThrowingHookState", "TimedWorldGoal",
              "Timer", "TimerListener", "TimerRemovedListener",
    /* 450 */ "TransitionGameState", "UniqueId", "UnitMoving", "UnitMovingListener", "UnitMovingRemovedListener",
              "UnitStats", "UnloadChapter", "UnloadChapterReview", "UnloadChapterReviewListener",
              "UnloadChapterScene",
    /* 460 */ "UnloadScene", "UnlockableMapArea", "UnlockableMapAreaListener", "UnlockableMapAreaRemovedListener",
              "UnlockMapArea", "UnlockNextChapter", "UpgradeBoard", "VFX", "View", "WaitUntilChapterSceneReady",
    /* 470 */ "Worker", "WorkerPlanting", "WorkerPlantingListener", "WorkerSleeping", "WorkerSleepingListener",
              "WorkerSleepingRemovedListener", "WorldBuilding", "WorldCompleted", "World", "WorldGoalCompleted",
    /* 480 */ "WorldGoal", "WorldSpawnTimeBooster",
};
// clang-format on

class GameContextTest : public ::testing::Test {
 protected:
  // Must stay ahead of game, which is a reference into it; members are initialised in the order of
  // their declaration.
  Contexts contexts;
  GameContext& game = contexts.game();
};

// Names and types are parallel lists indexed by slot. The test compares them with the hand-written
// names, checks that a name leads back to its slot, and sorts the slots into three kinds whose
// counts add up to the whole: 131 + 193 + 158 = 482.
TEST(GameLookup, NamesSlotsAndKindsFollowTheCatalogue) {
  const auto names = GameComponentsLookup::componentNames();
  const auto types = GameComponentsLookup::componentTypes();
  const auto codecs = GameComponentsLookup::codecs();
  // These sizes are assertions, because the loop below uses one index for the names and types and
  // for the expected list.
  ASSERT_EQ(GameComponentsLookup::TotalComponents, 482);
  ASSERT_EQ(std::size(kNames), 482u);
  ASSERT_EQ(names.size(), 482u);
  ASSERT_EQ(types.size(), 482u);
  int flags = 0, data = 0, listeners = 0;
  for (size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(names[i], kNames[i]) << "slot " << i;
    // Lookup names come without the suffix, while className carries it: "Position" here,
    // "PositionComponent" there.
    EXPECT_FALSE(names[i].ends_with("Component")) << names[i];
    EXPECT_EQ(types[i].className, std::string(names[i]) + "Component") << "slot " << i;
    EXPECT_EQ(GameComponentsLookup::indexOf(names[i]), static_cast<int>(i));
    // The flag test comes first, so a missing reader is looked at only for components that are not
    // flags. What is neither a flag nor readable from JSON must be a listener, and its name has to
    // say so.
    if (types[i].isFlag()) {
      ++flags;
    } else if (codecs[i].read == nullptr) {
      EXPECT_TRUE(names[i].ends_with("Listener")) << names[i];
      ++listeners;
    } else {
      ++data;
    }
  }
  // A new component of any kind changes one of these counts and shifts the slots behind it, so the
  // name table, the total and these numbers have to be updated together.
  EXPECT_EQ(flags, 131);
  EXPECT_EQ(data, 193);
  EXPECT_EQ(listeners, 158);

  // Pairs a named slot constant with the name expected there. The loop above covers the table
  // itself; this covers the constants that other code uses to address it.
  struct Case {
    int slot;
    std::string_view name;
  };
  const Case cases[] = {
      {GameComponentsLookup::ActivateDroneNPC, "ActivateDroneNPC"},
      {GameComponentsLookup::ArcProjectile, "ArcProjectile"},
      {GameComponentsLookup::BouncingProjectile, "BouncingProjectile"},
      {GameComponentsLookup::ButterflyCollected, "ButterflyCollected"},
      {GameComponentsLookup::Butterfly, "Butterfly"},
      {GameComponentsLookup::ChapterCompleted, "ChapterCompleted"},
      {GameComponentsLookup::Chapter, "Chapter"},
      {GameComponentsLookup::Destroyed, "Destroyed"},
      {GameComponentsLookup::Position, "Position"},
      {GameComponentsLookup::Projectile, "Projectile"},
      {GameComponentsLookup::UniqueId, "UniqueId"},
      {GameComponentsLookup::WorldSpawnTimeBooster, "WorldSpawnTimeBooster"},
  };
  // Same order as the cases. Slots follow the names as if the suffix were still attached, which
  // puts ButterflyCollected (88) before Butterfly (89), "Col" sorting before "Com", and
  // ChapterCompleted (96) before Chapter (97), "Compl" before "Compo". The last slot, 481, is the
  // total less one.
  const int expected[] = {0, 72, 87, 88, 89, 96, 97, 168, 364, 374, 451, 481};
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(cases[i].slot, expected[i]) << cases[i].name;
    EXPECT_EQ(names[static_cast<size_t>(cases[i].slot)], cases[i].name);
  }
  // An unknown name gives -1 and no failure, so callers have to test the result before they use it
  // as an index. FromComponentMap below relies on this to skip such names.
  EXPECT_EQ(GameComponentsLookup::indexOf("NoSuchComponent"), -1);
}

// Reading accessors lower just the first letter of the name, and the other forms put a verb in
// front of it unchanged. VFX is therefore read through vFX(), and AddDungeonSkill is added with
// AddAddDungeonSkill and read with addDungeonSkill(). The doubled Add is no slip: one is the verb,
// the other belongs to the name.
TEST_F(GameContextTest, AccessorNamesFollowTheComponentNames) {
  GameEntity* e = game.CreateEntity();
  // The first entity of a fresh context has index 0, so 0 is a valid creation index and cannot
  // stand for "none".
  EXPECT_EQ(e->creationIndex(), 0);
  e->AddVFX({{"Prefabs/VFX/Item_Effect_Fire", 3}});
  ASSERT_TRUE(e->hasVFX());
  EXPECT_EQ(e->vFX().ids.at(0).second, 3);
  e->AddAddDungeonSkill("dv_skill_fire", 2);
  EXPECT_EQ(e->addDungeonSkill().skillId, "dv_skill_fire");
  EXPECT_EQ(e->addDungeonSkill().level, 2);
  // A flag has no data, so the same name serves as setter with an argument and as getter without
  // one.
  e->isDestroyed(true);
  EXPECT_TRUE(e->isDestroyed());
  // A shared interface serves the game entity like any other.
  IUniqueIdEntity& shared = *e;
  shared.AddUniqueId("plant-1");
  EXPECT_EQ(e->uniqueId().id, "plant-1");
}

// Field order matters in two ways: it is the order of the keys in the written JSON and the order
// of the arguments of the Add methods. The first half checks the keys, the second the arguments.
TEST_F(GameContextTest, FieldsStandInTheirDeclarationOrder) {
  struct Case {
    std::string_view component;
    std::vector<std::string> keys;  // JSON fields only, so no entity handles
  };
  // Several rows are out of alphabetical order, such as startPosition, targetPosition, startZoom,
  // so the comparison also needs a Json type that keeps keys as they were written. Hit shows what
  // the note on handles means: its target entity is an argument of AddHit but has no key here.
  const Case cases[] = {
      {"MoveCamera",
       {"startPosition", "targetPosition", "startZoom", "targetZoom", "duration", "currentDuration", "easeType"}},
      {"Joystick", {"isEnabled", "startPosition", "currentPosition"}},
      {"Move", {"startPosition", "targetPosition", "duration", "currentDuration", "easeType", "bezier"}},
      {"Hit", {"byUid", "damage", "chain"}},
      {"Timer", {"activeTimers", "expiredTimers"}},
      {"EnemySpawner", {"remainingEnemiesInWave", "spawnTimer", "currentWave", "remainingTimeUntilNextWave"}},
      {"DarkestDungeonTrader",
       {"torchCost", "magicalKeyCost", "fireballCost", "torchPurchased", "magicalKeyPurchased", "fireballPurchased"}},
      {"FruitNinjaSession", {"timerToNextFruit", "remainingFruits", "score", "startTime"}},
      {"RoadBoardReachedStart", {"delay", "remainingTiles", "rewardsClaimed", "isReset"}},
      {"PlantProducing", {"time", "currentTime"}},
  };
  GameEntity* e = game.CreateEntity();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.component));
    const int slot = GameComponentsLookup::indexOf(c.component);
    // Stops at a name the lookup does not know; -1 cast to size_t would index far outside the
    // codecs.
    ASSERT_GE(slot, 0);
    const ComponentCodec& codec = GameComponentsLookup::codecs()[static_cast<size_t>(slot)];
    // The component is made for this slot but is not on the entity yet. It carries no values set
    // by the test, which is enough because only the keys are compared.
    entities::IComponent* component = e->CreateComponent(slot);
    std::vector<std::string> keys;
    // Kept in a variable, because items() refers to the value it iterates; a temporary in the loop
    // head could be gone before the first key is read.
    const Json written = codec.write(*component);
    for (const auto& item : written.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, c.keys);
    // Hands the component over to the entity, so it has an owner once its keys are checked. One
    // entity can serve the whole table because the rows name different components.
    e->AddComponent(slot, component);
  }
  // Same-typed fields: the values land in the order given.
  GameEntity* camera = game.CreateEntity();
  // The numbers differ and rise with the position, so two swapped arguments of the same type would
  // show: 1 and 2 are the x of the positions, 3 and 4 the zooms, 5 and 6 the durations.
  camera->AddMoveCamera({1, 0, 0}, {2, 0, 0}, 3, 4, 5, 6, Easing_EaseType::QuadOut);
  const MoveCameraComponent& move = camera->moveCamera();
  EXPECT_EQ(move.startPosition.x, 1);
  EXPECT_EQ(move.targetPosition.x, 2);
  EXPECT_EQ(move.startZoom, 3);
  EXPECT_EQ(move.targetZoom, 4);
  EXPECT_EQ(move.duration, 5);
  EXPECT_EQ(move.currentDuration, 6);
  EXPECT_EQ(move.easeType, Easing_EaseType::QuadOut);
}

// Lerp is 0, and after it come families of four in the order In, Out, InOut, OutIn, so a value is
// 1 + 4 * family + form with both counted from 0. QuartOut is 1 + 4 * 2 + 1 = 10, SineIn is 1 + 4
// * 4 + 0 = 17 and BounceOutIn is 1 + 4 * 9 + 3 = 40. An entry put in the middle would renumber
// those after it.
TEST(GameEnums, EaseTypesCountFromLerpInTheirFourForms) {
  struct Case {
    Easing_EaseType type;
    int value;
    const char* name;
  };
  const Case cases[] = {
      {Easing_EaseType::Lerp, 0, "Lerp"},
      {Easing_EaseType::QuadIn, 1, "QuadIn"},
      {Easing_EaseType::QuadOut, 2, "QuadOut"},
      {Easing_EaseType::QuartOut, 10, "QuartOut"},
      {Easing_EaseType::SineIn, 17, "SineIn"},
      {Easing_EaseType::BackOutIn, 36, "BackOutIn"},
      {Easing_EaseType::BounceOutIn, 40, "BounceOutIn"},
  };
  for (const auto& c : cases) {
    // The cast makes the number itself the thing compared, apart from the name that ToString
    // returns for it.
    EXPECT_EQ(static_cast<int>(c.type), c.value) << c.name;
    EXPECT_STREQ(ToString(c.type), c.name);
  }
}

// A unique component sits on at most one entity of the context. Setting it again is an error and
// not a silent replace, and the failed call must leave the context as it was.
TEST_F(GameContextTest, SecondSetOfAUniqueComponentFailsWithTheFullTextAndKeepsTheFirst) {
  GameEntity* first = game.SetActiveUIAnimations({"reward_progression_1"});
  // Written out and not as EXPECT_THROW, because the message is compared as well. FAIL() leaves
  // the test if no exception comes, and an exception of another type would not be caught here.
  try {
    game.SetActiveUIAnimations({"other"});
    FAIL() << "no failure";
  } catch (const entities::FrameworkException& e) {
    // The text names the component in three forms: the plain name, the class name with its suffix,
    // and the entity accessor with a small first letter. The comparison is exact, line breaks
    // included.
    EXPECT_STREQ(e.what(),
                 "Could not set ActiveUIAnimations!\nGame already has an entity with ActiveUIAnimationsComponent!\n"
                 "You should check if the context already has a activeUIAnimationsEntity before setting it or use "
                 "context.ReplaceActiveUIAnimations().");
  }
  // A count of 1 shows that the failed set left no half-made second entity behind, and the checks
  // below show that the first kept its value.
  EXPECT_EQ(game.count(), 1u);
  EXPECT_EQ(game.activeUIAnimationsEntity(), first);
  EXPECT_EQ(game.activeUIAnimations().ids, std::vector<std::string>{"reward_progression_1"});
}

// The context-level accessors work on the entity that carries the unique component, whichever way
// the component got there. Replace writes to that entity, or makes one if there is none; Remove
// destroys the entity with its other components and does not just take the one component off.
TEST_F(GameContextTest, UniqueAccessorsFindReplaceAndRemoveTheWholeEntity) {
  EXPECT_FALSE(game.hasHero());
  // With no holder the entity accessor returns null, so it can be asked without calling hasHero
  // first.
  EXPECT_EQ(game.heroEntity(), nullptr);

  // The hero receives Hero through the entity accessors, beside its other components.
  GameEntity* hero = game.CreateEntity();
  hero->AddPosition({0.35f, -2.15f, 0});
  hero->AddHero(false, {});
  ASSERT_EQ(game.heroEntity(), hero);
  // The hero exists already, so its component is changed in place and the count stays at 1.
  game.ReplaceHero(true, {1, 0});
  EXPECT_TRUE(game.hero().collect);
  EXPECT_EQ(game.count(), 1u);
  // Takes the whole hero away. Code that wants to keep the entity and drop only this component
  // must not use the context's Remove for it.
  game.RemoveHero();
  EXPECT_FALSE(game.hasHero());
  EXPECT_FALSE(hero->isEnabled());  // Position went with it
  EXPECT_EQ(game.count(), 0u);

  game.ReplaceWorld("dv_world_main");  // without an entity: sets it
  EXPECT_EQ(game.world().id, "dv_world_main");

  // Repeating a setting changes nothing: the second true creates no second entity, and the second
  // false below finds nothing to remove and does not fail.
  game.isMainBoard(true);
  game.isMainBoard(true);
  EXPECT_EQ(game.GetGroup(GameMatcher::MainBoard()).count(), 1u);
  // Switching a unique flag off removes its entity too, which is why only the world entity is
  // counted at the end.
  game.isMainBoard(false);
  game.isMainBoard(false);
  EXPECT_FALSE(game.isMainBoard());
  EXPECT_EQ(game.count(), 1u);  // the world entity
}

// Keeps the values in the order they come; their number shows how often the listener was called.
struct PositionView final : IPositionListener {
  std::vector<engine::Vec3> heard;
  void OnPosition(GameEntity*, engine::Vec3 value) override { heard.push_back(value); }
};

// A listener component holds a plain list. Adding does not look for duplicates, removing takes out
// one occurrence per call, and by default the component goes when its list becomes empty.
TEST_F(GameContextTest, ListenerHelpersKeepDuplicatesAndDropTheComponentOnlyWhenAsked) {
  GameEventSystems events(contexts);
  PositionView view;
  GameEntity* e = game.CreateEntity();
  e->AddPositionListener(&view);
  e->AddPositionListener(&view);
  ASSERT_EQ(e->positionListener().value.size(), 2u);
  e->ReplacePosition({1, 2, 0});
  events.Execute();
  EXPECT_EQ(view.heard.size(), 2u);  // listed twice, called twice

  // Two entries less one leaves one, so the component stays. Code that adds a view twice has to
  // remove it twice.
  e->RemovePositionListener(&view);
  ASSERT_TRUE(e->hasPositionListener());
  EXPECT_EQ(e->positionListener().value.size(), 1u);
  // The last entry goes and the component with it, so positionListener() may be read afterwards
  // only behind a check with hasPositionListener().
  e->RemovePositionListener(&view);
  EXPECT_FALSE(e->hasPositionListener());

  e->AddPositionListener(&view);
  // The second argument asks to keep the component although its list is now empty. An empty list
  // is therefore a valid state, and code that reads the list must not count on a first element.
  e->RemovePositionListener(&view, false);
  ASSERT_TRUE(e->hasPositionListener());
  EXPECT_TRUE(e->positionListener().value.empty());
  // A missing component is an error, unlike a listener missing from an existing list, which leaves
  // the list as it is. After the default removal of the last listener, one more removal would end
  // up here.
  EXPECT_THROW(game.CreateEntity()->RemovePositionListener(&view), entities::FrameworkException);
}

// The ten components the game context shares with other contexts give one
// interface each, which the game entity implements.
static_assert(std::is_base_of_v<IButterflyEntity, GameEntity> && std::is_base_of_v<IConfigIdEntity, GameEntity> &&
              std::is_base_of_v<IDraggableEntity, GameEntity> &&
              std::is_base_of_v<IGridElementSizeEntity, GameEntity> && std::is_base_of_v<INpcEntity, GameEntity> &&
              std::is_base_of_v<IPlantEntity, GameEntity> && std::is_base_of_v<IPrefabEntity, GameEntity> &&
              std::is_base_of_v<ITappableEntity, GameEntity> && std::is_base_of_v<IUniqueIdEntity, GameEntity> &&
              std::is_base_of_v<IUnitStatsEntity, GameEntity>);

// Collects from two listener interfaces at once. The prefix is found on the interfaces and on the
// Add methods of the entity, but not on the callbacks, which stay OnAnyButterfly and OnUnitStats.
struct ButterflyCounter final : IGameAnyButterflyListener, IGameUnitStatsListener {
  std::vector<GameEntity*> butterflies;
  int stats = 0;
  void OnAnyButterfly(GameEntity* entity) override { butterflies.push_back(entity); }
  void OnUnitStats(GameEntity*, const OrderedMap<StatAttribute, UnitStatData>&) override { ++stats; }
};

// Contrasts the two ways of listening. The Any listener sits on an entity of its own and hears a
// Butterfly set elsewhere; the unit stats listener sits on the very entity whose stats change. The
// component operations themselves, isButterfly and AddUnitStats, have no prefix.
TEST_F(GameContextTest, SharedComponentsPrefixTheirGameListenersButNotTheirOperations) {
  GameEventSystems events(contexts);
  ButterflyCounter counter;
  GameEntity* listener = game.CreateEntity();
  listener->AddGameAnyButterflyListener(&counter);
  GameEntity* butterfly = game.CreateEntity();
  butterfly->isButterfly(true);
  butterfly->AddGameUnitStatsListener(&counter);
  // Empty stats are enough: adding the component is the change that is told, whatever it contains.
  butterfly->AddUnitStats({});
  events.Execute();
  EXPECT_EQ(counter.butterflies, std::vector<GameEntity*>{butterfly});  // the changed entity, not the listener's
  EXPECT_EQ(counter.stats, 1);
}

// The components the world record keeps for a plant, in the record's order.
const std::string_view kPlantRecord[] = {
    "ConfigId", "UniqueId",    "PlantProducing", "Position",      "GoldenSeed",
    "Health",   "MergedPlant", "MergePlant",     "CurrencyPlant", "PlantReadyToCollect"};

// Walks the record's list and not the entity, which fixes the order of the keys and leaves out
// components the record does not name. A name the entity lacks is skipped and gets no null entry.
// Names in the list must be known to the lookup, because the slot is used without a check.
Json ToComponentMap(GameEntity& entity) {
  Json map = Json::object();
  for (std::string_view name : kPlantRecord) {
    const int slot = GameComponentsLookup::indexOf(name);
    if (!entity.HasComponent(slot)) continue;
    const ComponentCodec& codec = GameComponentsLookup::codecs()[static_cast<size_t>(slot)];
    // Guards the list: a component marked as not saved has no place in the record.
    EXPECT_TRUE(codec.saved) << name;
    map[std::string(name)] = codec.write(*entity.GetComponent(slot));
  }
  return map;
}

// The reverse of ToComponentMap. The new entity gets just the components the map names, so
// anything outside the record has to be set again by the caller. The map's UniqueId must not be in
// use by another living entity.
GameEntity* FromComponentMap(GameContext& game, const Json& map) {
  GameEntity* entity = game.CreateEntity();
  for (const auto& [name, value] : map.items()) {
    const int slot = GameComponentsLookup::indexOf(name);
    // A saved map may name a component the lookup does not have; that entry is passed over and the
    // rest still loads.
    if (slot < 0) continue;
    entities::IComponent* component = entity->CreateComponent(slot);
    // The values are read before the component is put on the entity, so whatever reacts to the
    // adding finds the loaded values and not the initial ones.
    GameComponentsLookup::codecs()[static_cast<size_t>(slot)].read(value, *component);
    entity->AddComponent(slot, component);
  }
  return entity;
}

// Sends a plant through the map and back. The components are added in a different order from the
// record, and three of them, BoardObject, Plant and Scale, are not in it, so the key check below
// shows both the fixed order and the leaving out.
TEST_F(GameContextTest, AGoldenMergedPlantBecomesAComponentMapAndReadsBackEqual) {
  GameEntity* plant = game.CreateEntity();
  plant->AddConfigId("dv_plant_carrot");
  plant->AddUniqueId("6f1c2a4e-0d3b-4a8e-9f51-2b7c9d0e4a11");
  plant->isBoardObject(true);
  plant->AddPosition({1.5f, -0.5f, 0});
  plant->AddPlantProducing(12, 3.5f);
  plant->isPlant(true);
  plant->AddHealth(3, 3);
  plant->isGoldenSeed(true);
  plant->AddMergedPlant(2);
  plant->AddScale({1, 1, 1});  // not a component of the record

  const Json map = ToComponentMap(*plant);
  std::vector<std::string> keys;
  for (const auto& item : map.items()) keys.push_back(item.key());
  // GoldenSeed stands after Position although it was set after Health, because the order comes
  // from the record. MergePlant, CurrencyPlant and PlantReadyToCollect are in the record but not
  // on this plant, and so are absent here.
  EXPECT_EQ(keys, (std::vector<std::string>{"ConfigId", "UniqueId", "PlantProducing", "Position", "GoldenSeed",
                                            "Health", "MergedPlant"}));
  EXPECT_EQ(map["PlantProducing"], Json::parse(R"({"time": 12.0, "currentTime": 3.5})"));
  // A component with one field keeps the field's name as a level of its own, so the coordinates
  // sit under "value" and not directly under "Position".
  EXPECT_EQ(map["Position"], Json::parse(R"({"value": {"x": 1.5, "y": -0.5, "z": 0.0}})"));
  // A flag has no fields and is written as an empty object; the key being there is what says the
  // flag is set.
  EXPECT_EQ(map["GoldenSeed"], Json::object());
  EXPECT_EQ(map["Health"], Json::parse(R"({"current": 3.0, "max": 3.0})"));
  EXPECT_EQ(map["MergedPlant"], Json::parse(R"({"amount": 2})"));

  // A copy gets the extra key, so that map stays as written for the comparison after loading.
  Json withUnknown = map;
  withUnknown["NoLongerAComponent"] = Json::object();
  plant->isDestroyed(true);
  plant->Destroy();  // frees its UniqueId
  GameEntity* loaded = FromComponentMap(game, withUnknown);
  // Equality of the two maps covers only what the record holds. The loaded entity is compared by
  // writing it out again, so a field lost in either direction would show as a difference.
  EXPECT_EQ(ToComponentMap(*loaded), map);
  EXPECT_TRUE(loaded->isGoldenSeed());
  EXPECT_EQ(loaded->mergedPlant().amount, 2);
}

// Components refer to other entities through handles and not raw pointers, because entity objects
// are reused after Destroy. A handle gives its entity while that entity lives and null from then
// on.
TEST_F(GameContextTest, EntityFieldsAreHandlesThatNeverNameTheNextOccupant) {
  GameEntity* target = game.CreateEntity();
  GameEntity* attacker = game.CreateEntity();
  // Target takes the creation index next to the handle, as a plain number that stays readable when
  // the handle no longer leads anywhere.
  attacker->AddTarget(entities::EntityHandle<GameEntity>(target), target->creationIndex());
  GameEntity* hit = game.CreateEntity();
  hit->AddHit("attacker", entities::EntityHandle<GameEntity>(target), 5, 0);
  ASSERT_EQ(hit->hit().targetEntity.Get(), target);

  // Neither hit nor attacker is touched here. Their components keep the handles they were given,
  // so the change seen below comes from asking the handle and not from a cleanup of those who
  // refer to the target.
  target->Destroy();
  GameEntity* reused = game.CreateEntity();
  // This is what makes the test meaningful: the address is the same as before, so a raw pointer
  // kept in Hit would now lead to the new entity. Comparing addresses is not enough to tell
  // whether a reference is still good. Code that calls Get() has to expect null each time, even if
  // an earlier call returned an entity.
  ASSERT_EQ(reused, target);  // the pool hands the object out again
  EXPECT_EQ(hit->hit().targetEntity.Get(), nullptr);
  EXPECT_EQ(attacker->target().entity.Get(), nullptr);
}

}  // namespace
