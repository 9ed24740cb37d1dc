/*
 * Opens the premium land popup when the hero comes to rest by the offer island.
 */
#include "game/island/premium_land/InteractPremiumLandIslandSystem.h"

#include "ecs/Contexts.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/game/island/premium_land/premium_land.ecs.h"
#include "generated/game/world/interactables/interactables.ecs.h"
#include "ui/registry/UIViews.h"

InteractPremiumLandIslandSystem::InteractPremiumLandIslandSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(
          GameMatcher::AllOf(GameMatcher::PremiumLandIsland(), GameMatcher::HeroNearby()))) {}

bool InteractPremiumLandIslandSystem::Filter(GameEntity& entity) {
  // HeroNearby may be gone again when the filter runs, so it is tested before it is read. A hero
  // only passing by has isHeroStopped false.
  return entity.isPremiumLandIsland() && entity.hasHeroNearby() && entity.heroNearby().isHeroStopped;
}

void InteractPremiumLandIslandSystem::Execute(std::span<GameEntity* const>) { UIViews::Popup::PremiumLand.Show(); }
