/*
 * Watches level entries and player level changes with two collectors and, when either has caught
 * something, tries to store a segment for the player in the meta context. The collectors are made
 * in the constructor, gather between Initialize and TearDown, and are emptied by each run that
 * finds something. SegmentationExtensions picks the segment and its offer row; the system only
 * decides when to ask.
 */
#include "game/shop/segmentation/CreateUserSegmentationSystem.h"

#include "ecs/Contexts.h"
#include "game/shop/segmentation/SegmentationExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/shop/pirate_offers/pirate_offers.ecs.h"
#include "generated/game/shop/segmentation/segmentation.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/entities/Collector.h"

CreateUserSegmentationSystem::CreateUserSegmentationSystem(Contexts& contexts) : contexts_(contexts) {
  // Made here for the systems group to watch; they collect from Initialize on.
  levelEntries_ = contexts_.game().CreateCollector(
      GameMatcher::AllOf(GameMatcher::LevelGameState(), GameMatcher::OnEnteredGameState()));
  levelEntries_->Deactivate();
  levelChanges_ = contexts_.meta().CreateCollector(MetaMatcher::PlayerLevel());
  levelChanges_->Deactivate();
  SetIdleWhenEmpty({levelEntries_.get(), levelChanges_.get()});
}

// Defined here, where Collector.h is included, since the header only forward-declares the type its
// unique_ptr members delete.
CreateUserSegmentationSystem::~CreateUserSegmentationSystem() = default;

void CreateUserSegmentationSystem::Initialize() {
  levelEntries_->Activate();
  levelChanges_->Activate();
}

void CreateUserSegmentationSystem::Execute() {
  if (levelEntries_ == nullptr || (levelEntries_->count() == 0 && levelChanges_->count() == 0)) return;
  // Emptied before the checks, so a trigger that fails one of them is used up and the next try
  // waits for a new level entry or level change.
  levelEntries_->ClearCollectedEntities();
  levelChanges_->ClearCollectedEntities();
  MetaContext& meta = contexts_.meta();
  if (meta.hasSegmentedUser() || !meta.hasPlayerLevel() || !contexts_.config().hasPirateOfferConfig()) return;
  // The unlock level itself counts as unlocked: with 10, level 9 stops here and level 10 goes on.
  if (meta.playerLevel().currentLevel < contexts_.config().pirateOfferConfig().unlockLevel) return;
  const std::optional<std::string> segmentId = SegmentationExtensions::GetSegment();
  if (!segmentId) return;
  const int32_t index = SegmentationExtensions::GetSegmentOfferIndex(*segmentId);
  if (index == -1) return;
  meta.CreateEntity()->AddSegmentedUser(*segmentId, index, 0);
}

void CreateUserSegmentationSystem::TearDown() {
  if (levelEntries_ != nullptr) levelEntries_->Deactivate();
  if (levelChanges_ != nullptr) levelChanges_->Deactivate();
}
