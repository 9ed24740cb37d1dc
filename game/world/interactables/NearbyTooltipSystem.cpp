/*
 * Brings each object's context UI in line with its HeroNearby mark. The collector reports objects
 * that gain or lose the pair of components, and Execute compares the mark with what is shown
 * before it adds or removes anything, so an object reported again without a real change is left as
 * it is.
 */
#include "game/world/interactables/NearbyTooltipSystem.h"

#include "core/world_ui/ContextUIExtensions.h"
#include "ecs/Contexts.h"
#include "framework/utils/Guid.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/game/world/interactables/interactables.ecs.h"

NearbyTooltipSystem::NearbyTooltipSystem(Contexts& contexts)
    : ReactiveSystem(
          contexts.game().CreateCollector(GameMatcher::AllOf(GameMatcher::NearbyTooltip(), GameMatcher::HeroNearby()),
                                          entities::GroupEvent::AddedOrRemoved)) {}

// The mark is not asked for here: an object that has just lost it must still get through, or its
// tooltip would never be taken down.
bool NearbyTooltipSystem::Filter(GameEntity& entity) { return entity.hasNearbyTooltip(); }

void NearbyTooltipSystem::Execute(std::span<GameEntity* const> entities) {
  for (GameEntity* entity : entities) {
    const std::string& path = entity->nearbyTooltip().path;
    const bool shown = ContextUIExtensions::HasContextUI(*entity, path);
    if (entity->hasHeroNearby() && !shown) {
      // The widget finds its owner by id; objects made in code may have none.
      if (!entity->hasUniqueId()) entity->AddUniqueId(NewGuid());
      ContextUIExtensions::AddContextUI(*entity, path);
    } else if (!entity->hasHeroNearby() && shown) {
      ContextUIExtensions::RemoveContextUI(*entity, path);
    }
  }
}
