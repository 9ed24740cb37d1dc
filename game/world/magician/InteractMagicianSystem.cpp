/*
 * Opens the magician's popup once a hero has stopped beside it; the collector gathers on both
 * components and Filter narrows that to a stopped hero.
 */
#include "game/world/magician/InteractMagicianSystem.h"

#include "ecs/Contexts.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/game/world/interactables/interactables.ecs.h"
#include "generated/game/world/magician/magician.ecs.h"
#include "ui/registry/UIViews.h"

InteractMagicianSystem::InteractMagicianSystem(Contexts& contexts)
    : ReactiveSystem(
          contexts.game().CreateCollector(GameMatcher::AllOf(GameMatcher::Magician(), GameMatcher::HeroNearby()))) {}

bool InteractMagicianSystem::Filter(GameEntity& entity) {
  // The components are tested again, as they may have gone since the entity was collected, and
  // heroNearby() may be read only when present.
  return entity.isMagician() && entity.hasHeroNearby() && entity.heroNearby().isHeroStopped;
}

void InteractMagicianSystem::Execute(std::span<GameEntity* const>) { UIViews::Popup::Magician.Show(); }
