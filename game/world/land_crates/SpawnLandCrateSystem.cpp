/*
 * Turns elapsed time into new crates on the main board, up to the configured maximum. The elapsed
 * time lives in the LandCrateTimer component, and without that component or the crate config
 * nothing happens. Execute gives each new entity a position and an id, and InitializeCrate adds
 * what the other systems look for: the crate flag, the nearby shape and the marker UI.
 */
#include "game/world/land_crates/SpawnLandCrateSystem.h"

#include <memory>

#include "core/config/ConfigManager.h"
#include "core/world_ui/ContextUIExtensions.h"
#include "ecs/Contexts.h"
#include "game/island/board/BoardGameContextExtensions.h"
#include "game/world/interactables/CircleCheckHeroNearbyShape.h"
#include "generated/ConfigContext.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/core/world_ui/world_ui.ecs.h"
#include "generated/game/world/interactables/interactables.ecs.h"
#include "generated/game/world/land_crates/land_crates.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/entities/Group.h"

SpawnLandCrateSystem::SpawnLandCrateSystem(Contexts& contexts) : contexts_(contexts) {
  SetIdleWhenGroupEmpty(contexts.game().GetGroup(GameMatcher::LandCrateTimer()));
}

void SpawnLandCrateSystem::Initialize() { crates_ = &contexts_.game().GetGroup(GameMatcher::LandCrate()); }

void SpawnLandCrateSystem::Execute() {
  GameContext& game = contexts_.game();
  if (!game.hasLandCrateTimer() || !contexts_.config().hasLandCrateConfig()) return;
  if (crates_ == nullptr) Initialize();
  const LandCrateConfigComponent& config = contexts_.config().landCrateConfig();
  double timer = game.landCrateTimer().timer;
  const auto count = static_cast<int32_t>(crates_->count());
  // Time does not build up while the board is full, so a freed place has to wait a whole period
  // for its next crate.
  if (count >= config.maxCrate) {
    if (timer > 0) game.landCrateTimerEntity()->landCrateTimer().timer = 0;
    return;
  }
  timer += engine::GetTime().deltaTime;
  // A period of 0 or less would spawn without end; it spawns nothing.
  while (config.durationPerCrate > 0 && timer >= config.durationPerCrate) {
    timer -= config.durationPerCrate;
    GameEntity* crate = game.CreateEntity();
    const engine::Vec2 at = BoardGameContextExtensions::GetRandomMainBoardPosition(game);
    // HeroNearbySystem looks at objects that have both a position and a shape, and the shape reads
    // the position, so it is set before InitializeCrate adds the shape.
    crate->AddPosition(engine::Vec3{at.x, at.y, 0});
    ConfigManager::AddUniqueId(*crate);
    InitializeCrate(*crate);
    // The group already counts the new crate, because InitializeCrate has set its flag. Reaching
    // the maximum drops the rest of the time.
    if (static_cast<int32_t>(crates_->count()) >= config.maxCrate) {
      timer = 0;
      break;
    }
  }
  game.ReplaceLandCrateTimer(timer);
}

// Parts already present are kept, so a crate that has some of them can be passed in; the anchor is
// the exception and is set anew each time.
void SpawnLandCrateSystem::InitializeCrate(GameEntity& crate) {
  if (!crate.hasUniqueId()) ConfigManager::AddUniqueId(crate);
  if (!crate.hasPrefab()) crate.AddPrefab(kPrefab);
  crate.isLandCrate(true);
  if (!crate.hasCheckHeroNearby())
    crate.AddCheckHeroNearby(std::make_shared<CircleCheckHeroNearbyShape>(kNearbyRadius, engine::Vec2{}));
  crate.ReplaceContextUIAnchor(engine::Vec3{0, kAnchorHeight, 0});
  if (!ContextUIExtensions::HasContextUI(crate, kContextUI)) ContextUIExtensions::AddContextUI(crate, kContextUI);
}
