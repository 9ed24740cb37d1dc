/*
 * Creates the sea-crate building in the world when the feature is unlocked and the shared building
 * check allows it. The base class decides when Create is called and tells it whether the unlock
 * has just happened.
 */
#include "game/island/sea_crates/CreateSeaCrateWorldBuildingSystem.h"

#include "core/unlocks/MetaFeatureUnlockExtensions.h"
#include "core/unlocks/MetaFeatures.h"
#include "ecs/Contexts.h"
#include "game/world/level/WorldBuildingExtensions.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/core/common/common.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"

void CreateSeaCrateWorldBuildingSystem::Create(bool unlockedNow) {
  GameContext& game = contexts_.game();
  const bool unlocked =
      MetaFeatureUnlockExtensions::IsMetaFeatureUnlocked(contexts_.meta(), MetaFeatures::SEA_CRATE.ID());
  if (!WorldBuildingExtensions::CanCreateWorldBuilding(game, unlocked, kUniqueId)) return;
  const engine::Vec2 slot = WorldBuildingExtensions::GetBuildingPosition(kSlot);
  GameEntity* tower = WorldBuildingExtensions::CreateWorldBuilding(game, kUniqueId, kPrefab, slot, kContextUI);
  // The hero takes the new building's position on a fresh unlock; on other calls, or without a
  // hero, nobody is moved.
  if (GameEntity* hero = game.heroEntity(); unlockedNow && hero != nullptr)
    hero->ReplacePosition(tower->position().value);
}
