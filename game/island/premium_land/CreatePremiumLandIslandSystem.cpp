/*
 * Places one offer island in the world once the player qualifies for it. A change of player level
 * or of world wakes Execute, which ignores what was collected and tests the contexts afresh: no
 * island yet, no premium land owned, main world, config and level present, level reached. The
 * static position helpers read the main board and need no instance.
 */
#include "game/island/premium_land/CreatePremiumLandIslandSystem.h"

#include <memory>

#include "ecs/Contexts.h"
#include "game/island/premium_land/PremiumLandExtensions.h"
#include "game/island/sea_crates/SpawnSeaCrateSystem.h"
#include "game/world/interactables/RectangleCheckHeroNearbyShape.h"
#include "generated/ConfigContext.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/island/board/board.ecs.h"
#include "generated/game/island/premium_land/premium_land.ecs.h"
#include "generated/game/world/interactables/interactables.ecs.h"
#include "platform/entities/Collector.h"

CreatePremiumLandIslandSystem::CreatePremiumLandIslandSystem(Contexts& contexts)
    : contexts_(contexts),
      levels_(contexts.meta().CreateCollector(MetaMatcher::PlayerLevel())),
      worlds_(contexts.game().CreateCollector(GameMatcher::World())) {
  SetIdleWhenEmpty({levels_.get(), worlds_.get()});
}

CreatePremiumLandIslandSystem::~CreatePremiumLandIslandSystem() = default;

void CreatePremiumLandIslandSystem::Execute() {
  if (levels_->count() == 0 && worlds_->count() == 0) return;
  // Emptied before the checks, so a trigger that fails them is used up; the next change of level
  // or world brings the next try.
  levels_->ClearCollectedEntities();
  worlds_->ClearCollectedEntities();
  GameContext& game = contexts_.game();
  const MetaContext& meta = contexts_.meta();
  // The flag set on the new entity below is what this test reads, so later triggers do not add a
  // second island.
  if (game.isPremiumLandIsland() || meta.hasPremiumLand() || !PremiumLandExtensions::IsMainWorld(game)) return;
  if (!contexts_.config().hasPremiumLandConfig() || !meta.hasPlayerLevel()) return;
  if (meta.playerLevel().currentLevel < contexts_.config().premiumLandConfig().unlockLevel) return;
  GameEntity* island = game.CreateEntity();
  island->AddPosition(GetPosition(game));
  island->AddPrefab(kPrefab);
  island->isPremiumLandIsland(true);
  island->AddCheckHeroNearby(
      std::make_shared<RectangleCheckHeroNearbyShape>(engine::Vec2{3.6f, 2.3f}, engine::Vec2{-0.17f, -0.26f}));
}

void CreatePremiumLandIslandSystem::TearDown() {
  levels_->Deactivate();
  worlds_->Deactivate();
}

engine::Vec3 CreatePremiumLandIslandSystem::GetPosition(GameContext& game) {
  GameEntity* board = game.mainBoardEntity();
  if (board == nullptr || !board->hasPosition() || !board->hasBoard()) return {};
  const engine::Vec3 p = board->position().value;
  // A board at (2, 1) with size.y of 5 puts the island at (2, 6.9, 0); size.y is added whole, as
  // the distance from the board's position to its top edge.
  return {p.x, p.y + board->board().size.y + 0.9f, 0};
}

engine::Vec2 CreatePremiumLandIslandSystem::KeepOffIsland(GameContext& game, engine::Vec2 point) {
  const engine::Vec3 island = GetPosition(game);
  return SpawnSeaCrateSystem::KeepOffIsland(point, engine::Vec2{island.x, island.y});
}
