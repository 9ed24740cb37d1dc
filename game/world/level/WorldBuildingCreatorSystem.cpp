/*
 * Turns two kinds of change, a feature unlock and a world entity, into a single Create call for
 * the subclass. The collectors start inactive, run from Initialize to TearDown, and are emptied by
 * Execute before Create is called.
 */
#include "game/world/level/WorldBuildingCreatorSystem.h"

#include "ecs/Contexts.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/core/unlocks/unlocks.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/entities/Collector.h"

WorldBuildingCreatorSystem::WorldBuildingCreatorSystem(Contexts& contexts) : contexts_(contexts) {
  // Made here for the systems group to watch; they collect from Initialize on.
  unlocks_ = contexts_.meta().CreateCollector(MetaMatcher::MetaFeatureUnlock());
  unlocks_->Deactivate();
  worlds_ = contexts_.game().CreateCollector(GameMatcher::World());
  worlds_->Deactivate();
  SetIdleWhenEmpty({unlocks_.get(), worlds_.get()});
}

WorldBuildingCreatorSystem::~WorldBuildingCreatorSystem() = default;

void WorldBuildingCreatorSystem::Initialize() {
  unlocks_->Activate();
  worlds_->Activate();
}

void WorldBuildingCreatorSystem::Execute() {
  if (unlocks_ == nullptr || (unlocks_->count() == 0 && worlds_->count() == 0)) return;
  // Read before the clearing, which empties the count. When only a world was collected, Create
  // gets false; when both changed in one frame, it runs once with true.
  const bool unlockedNow = unlocks_->count() > 0;
  unlocks_->ClearCollectedEntities();
  worlds_->ClearCollectedEntities();
  Create(unlockedNow);
}

void WorldBuildingCreatorSystem::TearDown() {
  if (unlocks_ != nullptr) unlocks_->Deactivate();
  if (worlds_ != nullptr) worlds_->Deactivate();
}
