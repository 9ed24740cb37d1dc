#include "game/world/level/CreateTotemWorldBuildingSystem.h"

#include "ecs/Contexts.h"
#include "game/core/unlocks/MetaFeatureUnlockExtensions.h"
#include "game/core/unlocks/MetaFeatures.h"
#include "game/world/level/WorldBuildingExtensions.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/game/core/unlocks/unlocks.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/entities/Collector.h"

namespace {

// Slot 2 (WorldBuildingExtensions::GetBuildingPosition), written out so the
// totem stands on exactly these floats.
constexpr engine::Vec2 kPosition{1.4722432f, -2.5500002f};

}  // namespace

CreateTotemWorldBuildingSystem::CreateTotemWorldBuildingSystem(Contexts& contexts) : contexts_(contexts) {}

CreateTotemWorldBuildingSystem::~CreateTotemWorldBuildingSystem() = default;

void CreateTotemWorldBuildingSystem::Initialize() {
  unlocks_ = contexts_.meta().CreateCollector(MetaMatcher::MetaFeatureUnlock());
  worlds_ = contexts_.game().CreateCollector(GameMatcher::World());
}

void CreateTotemWorldBuildingSystem::Execute() {
  if (unlocks_ == nullptr || (unlocks_->count() == 0 && worlds_->count() == 0)) return;
  unlocks_->ClearCollectedEntities();
  worlds_->ClearCollectedEntities();
  GameContext& game = contexts_.game();
  if (!WorldBuildingExtensions::CanCreateWorldBuilding(game, MetaFeatureUnlockExtensions::IsMetaFeatureUnlocked(contexts_.meta(), MetaFeatures::TOTEM.ID()), kUniqueId)) return;
  WorldBuildingExtensions::CreateWorldBuilding(game, kUniqueId, kPrefab, kPosition, kContextUI);
}

void CreateTotemWorldBuildingSystem::TearDown() {
  if (unlocks_ != nullptr) unlocks_->Deactivate();
  if (worlds_ != nullptr) worlds_->Deactivate();
}
