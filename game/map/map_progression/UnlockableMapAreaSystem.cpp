/*
 * Works out again which map area may be unlocked next, in the runs where a collector has caught a
 * change of the progression or of the areas. The constructor makes both collectors switched off,
 * Initialize turns them on and TearDown turns them off. Execute goes over all map areas, not just
 * the collected ones, because a progression change can alter the flag of an area that did not
 * change itself.
 */
#include "game/map/map_progression/UnlockableMapAreaSystem.h"

#include <vector>

#include "ecs/Contexts.h"
#include "game/map/map_progression/MapProgressionExtensions.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/game/map/map_progression/map_progression.ecs.h"
#include "platform/entities/Collector.h"
#include "platform/entities/Group.h"

UnlockableMapAreaSystem::UnlockableMapAreaSystem(Contexts& contexts) : contexts_(contexts) {
  // Made here for the systems group to watch; they collect from Initialize on.
  progression_ = contexts_.meta().CreateCollector(MetaMatcher::MapProgression());
  progression_->Deactivate();
  areas_ = contexts_.game().CreateCollector(GameMatcher::MapArea());
  areas_->Deactivate();
  SetIdleWhenEmpty({progression_.get(), areas_.get()});
}

UnlockableMapAreaSystem::~UnlockableMapAreaSystem() = default;

void UnlockableMapAreaSystem::Initialize() {
  progression_->Activate();
  areas_->Activate();
}

void UnlockableMapAreaSystem::Execute() {
  if (progression_->count() == 0 && areas_->count() == 0) return;
  const MapProgressionComponent progress = MapProgressionExtensions::Current(contexts_.meta());
  std::vector<GameEntity*> areas;
  contexts_.game().GetGroup(GameMatcher::MapArea()).GetEntities(areas);
  for (GameEntity* area : areas) {
    const int32_t index = area->mapArea().index;
    const MapProgressionConfigComponent_Data* level = MapProgressionExtensions::Level(contexts_.config(), index);
    // With currentIndex 2 the area of index 3 alone can pass, and it needs a configured level;
    // points equal to the requirement are enough.
    const bool unlockable =
        index == progress.currentIndex + 1 && level != nullptr && progress.progression >= level->requirement;
    // Written on a difference alone, so an unchanged area is not touched.
    if (area->isUnlockableMapArea() != unlockable) area->isUnlockableMapArea(unlockable);
  }
  progression_->ClearCollectedEntities();
  areas_->ClearCollectedEntities();
}

void UnlockableMapAreaSystem::TearDown() {
  // Torn down without having started, the collectors were never made.
  if (progression_) progression_->Deactivate();
  if (areas_) areas_->Deactivate();
}
