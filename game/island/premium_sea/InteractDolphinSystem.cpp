/*
 * Opens a popup when the hero stands still beside a dolphin that has diamonds to give. The
 * collector picks up dolphins with a nearby hero, Filter keeps those where the hero has stopped,
 * and Execute looks at what they hold.
 */
#include "game/island/premium_sea/InteractDolphinSystem.h"

#include "ecs/Contexts.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/game/island/premium_sea/premium_sea.ecs.h"
#include "generated/game/world/interactables/interactables.ecs.h"
#include "ui/registry/UIViews.h"

InteractDolphinSystem::InteractDolphinSystem(Contexts& contexts)
    : ReactiveSystem(
          contexts.game().CreateCollector(GameMatcher::AllOf(GameMatcher::Dolphin(), GameMatcher::HeroNearby()))) {}

bool InteractDolphinSystem::Filter(GameEntity& entity) {
  return entity.hasDolphin() && entity.hasHeroNearby() && entity.heroNearby().isHeroStopped;
}

void InteractDolphinSystem::Execute(std::span<GameEntity* const> entities) {
  for (GameEntity* dolphin : entities)
    if (dolphin->dolphin().collectedDiamonds > 0) {
      // The popup takes no dolphin, so the first one with diamonds is enough and the return keeps
      // it from being shown twice in a batch.
      UIViews::Popup::DolphinGain.Show();
      return;
    }
}
