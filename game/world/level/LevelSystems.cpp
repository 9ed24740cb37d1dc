/*
 * Builds the level's list of systems. The constructor makes them one after another from the same
 * Contexts and hands each to the Feature base through Add, so the order of the Add lines is the
 * order in which the systems are constructed and run. A system can see changes made further up the
 * list in the same frame, and changes made further down at its next run, so moving a line can
 * delay a reaction by a frame. A new system goes after those whose results it needs and before
 * those that need its own.
 */
#include "game/world/level/LevelSystems.h"

#include <memory>

#include "core/move/MoveSystem.h"
#include "core/player_level/PlayerLevelUpSystem.h"
#include "game/combat/combat/CombatSystems.h"
#include "game/combat/items/ItemSystems.h"
#include "game/events/butterfly/ButterflyEventSystems.h"
#include "game/events/fishing/FishingSystems.h"
#include "game/events/fruit_ninja/FruitNinjaSystems.h"
#include "game/events/in_game_events/InGameEventStatusSystems.h"
#include "game/island/board/InitializeBoardObjectSystem.h"
#include "game/island/board/UpgradeBoardSystem.h"
#include "game/island/boosters/DoubleOrderGoldBoosterSystem.h"
#include "game/island/boosters/DoubleSeedSystem.h"
#include "game/island/boosters/GiantBoosterSystem.h"
#include "game/island/boosters/SeedRainSystem.h"
#include "game/island/boosters/SpeedBoosterNPCSystem.h"
#include "game/island/boosters/SpeedBoosterSystem.h"
#include "game/island/boosters/SpeedBoosterTimerSystem.h"
#include "game/island/building_unlocks/AutoBuildingUnlockSystem.h"
#include "game/island/building_unlocks/CompleteBuildingUnlockSystem.h"
#include "game/island/dovrin_farm/DovrinFarmEventSystems.h"
#include "game/island/golden_bush/ActivateGoldenBushBoostSystem.h"
#include "game/island/golden_bush/CreateGoldenBushBuildingSystem.h"
#include "game/island/golden_bush/InitializeGoldenBushSystem.h"
#include "game/island/golden_bush/RefreshGoldenBushSystem.h"
#include "game/island/golden_bush/SpawnGoldenBushSystem.h"
#include "game/island/growth_speed_booster/GrowthSpeedBoosterSystem.h"
#include "game/island/plants/ProducePlantSystem.h"
#include "game/island/plants/SpawnPlantSystem.h"
#include "game/island/premium_land/PremiumLandSystems.h"
#include "game/island/premium_sea/PremiumSeaSystems.h"
#include "game/island/production/ProduceSystem.h"
#include "game/island/production_booster/ProductionBoosterNPCTimerSystem.h"
#include "game/island/sea_crates/ActivateSeaCrateBoostSystem.h"
#include "game/island/sea_crates/CollectSeaCrateSystem.h"
#include "game/island/sea_crates/CreateSeaCrateWorldBuildingSystem.h"
#include "game/island/sea_crates/InitializeSeaCrateBuildingSystem.h"
#include "game/island/sea_crates/RefreshSeaCrateBuildingSystem.h"
#include "game/island/sea_crates/SpawnSeaCrateSystem.h"
#include "game/shop/reward_progression/RewardProgressionSystems.h"
#include "game/world/collectibles/CollectibleProductCollectSystem.h"
#include "game/world/collectibles/HeroHarvestSystem.h"
#include "game/world/collectibles/SpawnCollectibleSystem.h"
#include "game/world/drone/DroneNPCSystem.h"
#include "game/world/hero/CameraHeroFollowSystem.h"
#include "game/world/hero/HeroMovementSystem.h"
#include "game/world/hero/UnlockNextHeroUpgradeSystem.h"
#include "game/world/hero_bot/ActivateHeroBotSystem.h"
#include "game/world/hero_bot/HeroBotSystem.h"
#include "game/world/interactables/HeroNearbySystem.h"
#include "game/world/interactables/InteractableObjectSystem.h"
#include "game/world/interactables/NearbyTooltipSystem.h"
#include "game/world/land_crates/LandCrateSystems.h"
#include "game/world/level/BoardChangeSystem.h"
#include "game/world/level/CollectMaterialWorldGoalSystem.h"
#include "game/world/level/CreateTotemWorldBuildingSystem.h"
#include "game/world/level/EnteredLevelGameStateSystem.h"
#include "game/world/level/EnteringLevelGameStateSystem.h"
#include "game/world/level/ExecuteLevelActionSystem.h"
#include "game/world/level/ExitedLevelGameStateSystem.h"
#include "game/world/level/ExitingLevelGameStateSystem.h"
#include "game/world/level/InputBlockerLevelActionSystem.h"
#include "game/world/level/MaterialChangeSystem.h"
#include "game/world/level/ShowPopupLevelActionSystem.h"
#include "game/world/level/TimedWorldGoalSystem.h"
#include "game/world/level/WorldGoalCompletedSystem.h"
#include "game/world/level/metrics/MetricsSystem.h"
#include "game/world/magician/MagicianSystems.h"
#include "game/world/npcs/NpcSystems.h"
#include "game/world/orders/CompleteOrderSystem.h"
#include "game/world/orders/GenerateOrderSystem.h"

LevelSystems::LevelSystems(Contexts& contexts) {
  // The four level state systems lead the list, in the order entering, entered, exiting, exited,
  // so a state change they make is in place before the gameplay systems below run in that frame.
  Add(std::make_unique<EnteringLevelGameStateSystem>(contexts));
  Add(std::make_unique<EnteredLevelGameStateSystem>(contexts));
  Add(std::make_unique<ExitingLevelGameStateSystem>(contexts));
  Add(std::make_unique<ExitedLevelGameStateSystem>(contexts));
  // TimedWorldGoalSystem flags a goal as completed when its time has run out, and
  // WorldGoalCompletedSystem stands two lines below, so the flag is there for it in the same
  // frame. Put the other way round, the flag would wait for the next frame.
  Add(std::make_unique<TimedWorldGoalSystem>(contexts));
  Add(std::make_unique<CollectMaterialWorldGoalSystem>(contexts));
  Add(std::make_unique<WorldGoalCompletedSystem>(contexts));
  Add(std::make_unique<MetricsSystem>(contexts));
  Add(std::make_unique<InGameEventProgressionSystem>(contexts));
  Add(std::make_unique<ProductionBoosterNPCTimerSystem>(contexts));
  // Stands well ahead of HeroBotSystem, so what activation changes is in place when the bot system
  // runs later in the frame.
  Add(std::make_unique<ActivateHeroBotSystem>(contexts));
  Add(std::make_unique<GrowthSpeedBoosterSystem>(contexts));
  Add(std::make_unique<PremiumLandSystems>(contexts));
  Add(std::make_unique<PremiumSeaSystems>(contexts));
  Add(std::make_unique<SpawnPlantSystem>(contexts));
  // In the golden bush run refreshing comes second, before the boost and the spawning; in the sea
  // crate run further down it comes last. The two runs are not mirror images, so the order of one
  // is no guide for the other.
  Add(std::make_unique<InitializeGoldenBushSystem>(contexts));
  Add(std::make_unique<RefreshGoldenBushSystem>(contexts));
  Add(std::make_unique<ActivateGoldenBushBoostSystem>(contexts));
  Add(std::make_unique<SpawnGoldenBushSystem>(contexts));
  Add(std::make_unique<CreateGoldenBushBuildingSystem>(contexts));
  Add(std::make_unique<InitializeBoardObjectSystem>(contexts));
  Add(std::make_unique<ProducePlantSystem>(contexts));
  Add(std::make_unique<InitializeSeaCrateBuildingSystem>(contexts));
  Add(std::make_unique<CreateSeaCrateWorldBuildingSystem>(contexts));
  Add(std::make_unique<SpawnSeaCrateSystem>(contexts));
  Add(std::make_unique<CollectSeaCrateSystem>(contexts));
  Add(std::make_unique<ActivateSeaCrateBoostSystem>(contexts));
  Add(std::make_unique<RefreshSeaCrateBuildingSystem>(contexts));
  Add(std::make_unique<CreateTotemWorldBuildingSystem>(contexts));
  Add(std::make_unique<LandCrateSystems>(contexts));
  Add(std::make_unique<MagicianSystems>(contexts));
  Add(std::make_unique<HeroBotSystem>(contexts));
  // Movement runs before the camera follows, so the camera can use this frame's hero position. The
  // harvest and nearby systems below likewise come after the move.
  Add(std::make_unique<HeroMovementSystem>(contexts));
  Add(std::make_unique<CameraHeroFollowSystem>(contexts));
  Add(std::make_unique<HeroHarvestSystem>(contexts));
  Add(std::make_unique<SpawnCollectibleSystem>(contexts));
  Add(std::make_unique<CollectibleProductCollectSystem>(contexts));
  Add(std::make_unique<UnlockNextHeroUpgradeSystem>(contexts));
  Add(std::make_unique<HeroNearbySystem>(contexts));
  Add(std::make_unique<NearbyTooltipSystem>(contexts));
  Add(std::make_unique<InteractableObjectSystem>(contexts));
  // Generation runs ahead of completion, so what completing an order changes can reach
  // GenerateOrderSystem at its next run, not in this frame.
  Add(std::make_unique<GenerateOrderSystem>(contexts));
  Add(std::make_unique<CompleteOrderSystem>(contexts));
  Add(std::make_unique<PlayerLevelUpSystem>(contexts));
  // Rewrites the locked flags of the plant kinds. SpawnPlantSystem and ProducePlantSystem stand
  // above it, so flags changed here are visible to them from the next frame on.
  Add(std::make_unique<MaterialChangeSystem>(contexts));
  Add(std::make_unique<BoardChangeSystem>(contexts));
  Add(std::make_unique<UpgradeBoardSystem>(contexts));
  Add(std::make_unique<CompleteBuildingUnlockSystem>(contexts));
  Add(std::make_unique<AutoBuildingUnlockSystem>(contexts));
  Add(std::make_unique<DroneNPCSystem>(contexts));
  Add(std::make_unique<NpcSystems>(contexts));
  Add(std::make_unique<CollectButterflySystem>(contexts));
  Add(std::make_unique<ButterflyLevelUpSystem>(contexts));
  Add(std::make_unique<RefreshButterflyEventSystem>(contexts));
  Add(std::make_unique<SeedRainSystem>(contexts));
  Add(std::make_unique<DoubleSeedSystem>(contexts));
  Add(std::make_unique<GiantBoosterSystem>(contexts));
  Add(std::make_unique<DoubleOrderGoldBoosterSystem>(contexts));
  Add(std::make_unique<SpeedBoosterTimerSystem>(contexts));
  Add(std::make_unique<SpeedBoosterSystem>(contexts));
  Add(std::make_unique<SpeedBoosterNPCSystem>(contexts));
  // Comes after the seed, giant, order gold and speed booster systems, so what they change in this
  // frame is already in place when production runs.
  Add(std::make_unique<ProduceSystem>(contexts));
  Add(std::make_unique<FishingSystems>(contexts));
  Add(std::make_unique<FruitNinjaSystems>(contexts));
  Add(std::make_unique<AutoRewardProgressionSystem>(contexts));
  Add(std::make_unique<ClaimRewardProgressionSystem>(contexts));
  // Runs before the input blocker and popup systems, so an action entity it changes can be seen by
  // them in the same frame.
  Add(std::make_unique<ExecuteLevelActionSystem>(contexts));
  Add(std::make_unique<InputBlockerLevelActionSystem>(contexts));
  Add(std::make_unique<ShowPopupLevelActionSystem>(contexts));
  // Stands near the end, so the systems above see a move made here one frame later, while the
  // item, combat and farm event systems below can see it at once.
  Add(std::make_unique<MoveSystem>(contexts));
  Add(std::make_unique<ItemSystems>(contexts));
  Add(std::make_unique<CombatSystems>(contexts));
  Add(std::make_unique<DovrinFarmEventSystems>(contexts));
}
