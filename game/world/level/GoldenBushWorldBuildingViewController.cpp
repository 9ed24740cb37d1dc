/*
 * Ties the world building view to golden seeds. The base class asks ProducedGroup and
 * MaximumProduced for what stands and what may stand, and the two listeners pass each growth or
 * removal on to it as produced or taken. The listened entity is kept in a handle, so that the same
 * one is released later.
 */
#include "game/world/level/GoldenBushWorldBuildingViewController.h"

#include <algorithm>

#include "ecs/Contexts.h"
#include "game/island/golden_bush/GoldenBushExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"

const engine::FieldTable<GoldenBushWorldBuildingViewController>& GoldenBushWorldBuildingViewController::Fields() {
  using T = GoldenBushWorldBuildingViewController;
  static const engine::FieldTable<T> table = engine::FieldTable<T>().Inherit(WorldBuildingViewController::Fields());
  return table;
}

// Registers before the base class shows, after clearing any registration left from an earlier
// Show.
void GoldenBushWorldBuildingViewController::Show() {
  Unregister();
  if (GameEntity* entity = gameEntity()) {
    entity->AddAnySpawningGoldenBushesListener(static_cast<IAnySpawningGoldenBushesListener*>(this));
    entity->AddAnyGoldenSeedRemovedListener(static_cast<IAnyGoldenSeedRemovedListener*>(this));
    listened_ = entities::EntityHandle<GameEntity>(entity);
  }
  WorldBuildingViewController::Show();
}

void GoldenBushWorldBuildingViewController::Hide() {
  Unregister();
  WorldBuildingViewController::Hide();
}

void GoldenBushWorldBuildingViewController::DeregisterListeners(GameEntity* entity) {
  Unregister();
  WorldBuildingViewController::DeregisterListeners(entity);
}

// Show, Hide and DeregisterListeners all come through here, so it has to bear being called
// repeatedly: once the handle is reset, a second call finds no entity and does nothing.
void GoldenBushWorldBuildingViewController::Unregister() {
  if (GameEntity* entity = listened_.Get()) {
    if (entity->hasAnySpawningGoldenBushesListener())
      entity->RemoveAnySpawningGoldenBushesListener(static_cast<IAnySpawningGoldenBushesListener*>(this));
    if (entity->hasAnyGoldenSeedRemovedListener())
      entity->RemoveAnyGoldenSeedRemovedListener(static_cast<IAnyGoldenSeedRemovedListener*>(this));
  }
  listened_.Reset();
}

// Seeds flagged as destroyed are excluded, so they stop counting before their entities are gone.
entities::Group& GoldenBushWorldBuildingViewController::ProducedGroup() {
  return Contexts::sharedInstance().game().GetGroup(
      GameMatcher::AllOf(GameMatcher::GoldenSeed()).NoneOf(GameMatcher::Destroyed()));
}

size_t GoldenBushWorldBuildingViewController::MaximumProduced() const {
  Contexts& contexts = Contexts::sharedInstance();
  const int32_t level = contexts.meta().hasPlayerLevel() ? contexts.meta().playerLevel().currentLevel : 1;
  const auto* row = GoldenBushExtensions::GetGoldenBushLevelData(contexts.config(), level);
  // A negative maximum is raised to 0 before the cast; -1 as an unsigned size would become an
  // enormous limit that could never be reached.
  return row == nullptr ? 0 : static_cast<size_t>(std::max(row->maxAmount, 0));
}

void GoldenBushWorldBuildingViewController::OnAnySpawningGoldenBushes(GameEntity*) { OnProducedAdded(); }

void GoldenBushWorldBuildingViewController::OnAnyGoldenSeedRemoved(GameEntity*) { OnProducedRemoved(); }
