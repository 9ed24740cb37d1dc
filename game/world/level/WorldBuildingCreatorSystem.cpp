#include "game/world/level/WorldBuildingCreatorSystem.h"

#include "ecs/Contexts.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/core/unlocks/unlocks.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/entities/Collector.h"

WorldBuildingCreatorSystem::WorldBuildingCreatorSystem(Contexts& contexts) : contexts_(contexts) {}

WorldBuildingCreatorSystem::~WorldBuildingCreatorSystem() = default;

void WorldBuildingCreatorSystem::Initialize() {
  unlocks_ = contexts_.meta().CreateCollector(MetaMatcher::MetaFeatureUnlock());
  worlds_ = contexts_.game().CreateCollector(GameMatcher::World());
}

void WorldBuildingCreatorSystem::Execute() {
  if (unlocks_ == nullptr || (unlocks_->count() == 0 && worlds_->count() == 0)) return;
  const bool unlockedNow = unlocks_->count() > 0;
  unlocks_->ClearCollectedEntities();
  worlds_->ClearCollectedEntities();
  Create(unlockedNow);
}

void WorldBuildingCreatorSystem::TearDown() {
  if (unlocks_ != nullptr) unlocks_->Deactivate();
  if (worlds_ != nullptr) worlds_->Deactivate();
}
