/*
 * Fills a type registry with the view behaviours of the level world and its events, tying each
 * class to the string that template files use for it. It runs straight through, keeps no state and
 * hands nothing back but the filled registry. Register takes the class as a template argument,
 * which is why the headers of all these views are pulled in here and nowhere hidden behind forward
 * declarations.
 */
#include "game/world/WorldTypes.h"

#include "game/combat/drops/CollectibleDropViewController.h"
#include "game/combat/dungeon_skills/DungeonSkillViewModel.h"
#include "game/combat/dungeons/DungeonViewModel.h"
#include "game/combat/enemies/EnemyViewController.h"
#include "game/combat/harvest_effects/ScytheView.h"
#include "game/combat/health/HealthBarContextUIObject.h"
#include "game/combat/projectiles/ProjectileViewControllers.h"
#include "game/events/balloon/BalloonViewController.h"
#include "game/events/butterfly/ButterflyViewController.h"
#include "game/events/darkest_dungeon/DarkestDungeonViews.h"
#include "game/events/fishing/FishingViews.h"
#include "game/events/fortune_wheel/FortuneWheelViewModel.h"
#include "game/events/fruit_ninja/FruitNinjaBladeView.h"
#include "game/events/golden_tv/GoldenTVViewModel.h"
#include "game/events/mini_games/MiniGameHudViewModels.h"
#include "game/events/plinko/PlinkoRewardStageViewModel.h"
#include "game/events/plinko/PlinkoViews.h"
#include "game/events/road_board/RoadBoardTile.h"
#include "game/events/road_board/RoadBoardViews.h"
#include "game/world/collectibles/CollectibleCollectEventViewController.h"
#include "game/world/collectibles/CollectibleProductViewController.h"
#include "game/world/drone/DroneNPCContextUIObject.h"
#include "game/world/hero/EntityPhysicsBehaviour.h"
#include "game/world/hero/FootprintEmitter.h"
#include "game/world/hero/HeroContextUIObject.h"
#include "game/world/hero/HeroSkillView.h"
#include "game/world/hero/HeroSkinController.h"
#include "game/world/hero/HeroUpgradeViewModel.h"
#include "game/world/hero/HeroView.h"
#include "game/world/hero/HeroViewController.h"
#include "game/world/hero_bot/HeroBotViewModel.h"
#include "game/world/land_crates/CollectingLandCrateContextUIObject.h"
#include "game/world/land_crates/LandCrateContextUIObject.h"
#include "game/world/land_crates/LandCrateViewController.h"
#include "game/world/level/CollectMaterialWorldGoalViewModel.h"
#include "game/world/level/GoldenBushWorldBuildingContextUIObject.h"
#include "game/world/level/GoldenBushWorldBuildingViewController.h"
#include "game/world/level/SwimmingBuildingContextUIObject.h"
#include "game/world/level/SwimmingBuildingViewController.h"
#include "game/world/level/TimedWorldGoalViewModel.h"
#include "game/world/level/TotemBuildingContextUIObject.h"
#include "game/world/level/WorldViewModel.h"
#include "game/world/magician/MagicianViewController.h"
#include "game/world/pets/PetAnimationController.h"
#include "game/world/pets/PetViewController.h"
#include "game/world/workers/WorkerAnimationController.h"
#include "game/world/workers/WorkerContextUIObject.h"
#include "game/world/workers/WorkerViewController.h"
#include "platform/engine/TypeRegistry.h"

// The strings are matched against data, so the compiler cannot notice a misspelt one. A class may
// be renamed freely if its string stays the same; a changed string must be changed in the
// templates too. A new view needs both its header above and a line here.
void RegisterWorldTypes(engine::TypeRegistry& registry) {
  registry.Register<EntityPhysicsBehaviour>("EntityPhysicsBehaviour");
  registry.Register<FootprintEmitter>("FootprintEmitter");
  registry.Register<BalloonViewController>("BalloonViewController");
  registry.Register<ButterflyViewController>("ButterflyViewController");
  // The tile and its view controller are separate behaviours with separate entries; a template
  // names the one it means by the full string.
  registry.Register<RoadBoardTile>("RoadBoardTile");
  registry.Register<RoadBoardTileViewController>("RoadBoardTileViewController");
  registry.Register<RoadBoardViewController>("RoadBoardViewController");
  registry.Register<RoadBoardHeroViewController>("RoadBoardHeroViewController");
  registry.Register<DarkestDungeonDecorations>("DarkestDungeonDecorations");
  registry.Register<DarkestDungeonViewController>("DarkestDungeonViewController");
  registry.Register<DarkestDungeonElementViewController>("DarkestDungeonElementViewController");
  registry.Register<DarkestDungeonCheckpointViewController>("DarkestDungeonCheckpointViewController");
  registry.Register<DarkestDungeonTorchStatueViewController>("DarkestDungeonTorchStatueViewController");
  registry.Register<DarkestDungeonChestViewController>("DarkestDungeonChestViewController");
  registry.Register<DarkestDungeonEnemyViewController>("DarkestDungeonEnemyViewController");
  registry.Register<DarkestDungeonHeroViewController>("DarkestDungeonHeroViewController");
  registry.Register<FortuneWheelViewModel>("FortuneWheelViewModel");
  registry.Register<GoldenTVViewModel>("GoldenTVViewModel");
  registry.Register<PlinkoRewardStageViewModel>("PlinkoRewardStageViewModel");
  registry.Register<PlinkoSpawnPoint>("PlinkoSpawnPoint");
  registry.Register<PlinkoSinkPoint>("PlinkoSinkPoint");
  registry.Register<PlinkoBouncerView>("PlinkoBouncerView");
  registry.Register<PlinkoSinkView>("PlinkoSinkView");
  registry.Register<PlinkoSinkContextUIObject>("PlinkoSinkContextUIObject");
  registry.Register<PlinkoSpawnerView>("PlinkoSpawnerView");
  // Also the base class of CollectibleCollectEventViewController, which has its own entry further
  // down. Registering the base does not cover the derived class, since a template picks the exact
  // type by its string.
  registry.Register<CollectibleProductViewController>("CollectibleProductViewController");
  registry.Register<FishingBackgroundViewController>("FishingBackgroundViewController");
  registry.Register<FishingHookViewController>("FishingHookViewController");
  registry.Register<FishViewController>("FishViewController");
  registry.Register<FruitNinjaBladeView>("FruitNinjaBladeView");
  // FishingViewModel and FruitNinjaViewModel have no header under their own names in the list
  // above; they come in through headers that group several views. Keep that in mind before
  // dropping an include that seems to have no match here.
  registry.Register<FishingViewModel>("FishingViewModel");
  registry.Register<FruitNinjaViewModel>("FruitNinjaViewModel");
  // Its field table inherits the one of CollectibleProductViewController, so a template can set
  // spriteRenderer, targetHeight and collider2D on it besides vfx and staticVfx.
  registry.Register<CollectibleCollectEventViewController>("CollectibleCollectEventViewController");
  registry.Register<CollectibleDropViewController>("CollectibleDropViewController");
  registry.Register<GoldenBushWorldBuildingContextUIObject>("GoldenBushWorldBuildingContextUIObject");
  registry.Register<GoldenBushWorldBuildingViewController>("GoldenBushWorldBuildingViewController");
  registry.Register<TotemBuildingContextUIObject>("TotemBuildingContextUIObject");
  registry.Register<DroneNPCContextUIObject>("DroneNPCContextUIObject");
  registry.Register<SwimmingBuildingContextUIObject>("SwimmingBuildingContextUIObject");
  registry.Register<SwimmingBuildingViewController>("SwimmingBuildingViewController");
  registry.Register<PetViewController>("PetViewController");
  registry.Register<PetAnimationController>("PetAnimationController");
  registry.Register<WorkerViewController>("WorkerViewController");
  registry.Register<WorkerAnimationController>("WorkerAnimationController");
  registry.Register<WorkerContextUIObject>("WorkerContextUIObject");
  registry.Register<LandCrateViewController>("LandCrateViewController");
  registry.Register<LandCrateContextUIObject>("LandCrateContextUIObject");
  registry.Register<CollectingLandCrateContextUIObject>("CollectingLandCrateContextUIObject");
  registry.Register<MagicianViewController>("MagicianViewController");
  registry.Register<CollectMaterialWorldGoalViewModel>("CollectMaterialWorldGoalViewModel");
  registry.Register<TimedWorldGoalViewModel>("TimedWorldGoalViewModel");
  registry.Register<WorldViewModel>("WorldViewModel");
  registry.Register<HeroViewController>("HeroViewController");
  registry.Register<HeroView>("HeroView");
  // Not to be confused with ScytheViewController below: the two are different classes under
  // different strings, and swapping them in a template would create the other behaviour.
  registry.Register<ScytheView>("ScytheView");
  // The projectile controllers are entered one by one, as a template selects the concrete kind by
  // name. They share one grouped header, so a further kind added there still needs its own line
  // here.
  registry.Register<ProjectileViewController>("ProjectileViewController");
  registry.Register<ArcProjectileViewController>("ArcProjectileViewController");
  registry.Register<IceBlastViewController>("IceBlastViewController");
  registry.Register<ShurikenViewController>("ShurikenViewController");
  registry.Register<ScytheViewController>("ScytheViewController");
  registry.Register<SpinningBladeViewController>("SpinningBladeViewController");
  registry.Register<DungeonViewModel>("DungeonViewModel");
  registry.Register<DungeonSkillViewModel>("DungeonSkillViewModel");
  registry.Register<EnemyViewController>("EnemyViewController");
  registry.Register<HealthBarContextUIObject>("HealthBarContextUIObject");
  // MountView, HeroPart and HeroSkin are further types without a header of their own name above;
  // they arrive with the other includes.
  registry.Register<MountView>("MountView");
  registry.Register<HeroPart>("HeroPart");
  registry.Register<HeroSkinController>("HeroSkinController");
  registry.Register<HeroSkin>("HeroSkin");
  registry.Register<HeroContextUIObject>("HeroContextUIObject");
  registry.Register<HeroSkillView>("HeroSkillView");
  registry.Register<HeroUpgradeViewModel>("HeroUpgradeViewModel");
  registry.Register<HeroBotViewModel>("HeroBotViewModel");
}
