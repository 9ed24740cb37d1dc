/*
 * Runs a stay timer on the marked object where the hero has stopped and turns it into the
 * Interacted flag once the stay is long enough. Each Execute either starts a timer or advances the
 * one that exists, then clears Interacted wherever the hero has moved on. The marks and their
 * isHeroStopped flag come from HeroNearbySystem.
 */
#include "game/world/interactables/InteractableObjectSystem.h"

#include <vector>

#include "ecs/Contexts.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/game/world/interactables/interactables.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/entities/Group.h"
#include "ui/registry/UIPopupShortcut.h"

InteractableObjectSystem::InteractableObjectSystem(Contexts& contexts) : game_(contexts.game()) {
  // Leaving out Interacted objects keeps a used object from being timed again while the hero goes
  // on standing there.
  nearby_ = &game_.GetGroup(GameMatcher::AllOf(GameMatcher::InteractableObject(), GameMatcher::HeroNearby())
                                .NoneOf(GameMatcher::Destroyed(), GameMatcher::Interacted()));
  interacted_ = &game_.GetGroup(GameMatcher::Interacted());
  SetIdleWhenGroupEmpty(game_.GetGroup(
      GameMatcher::AnyOf(GameMatcher::InteractingTimer(), GameMatcher::Interacted(), GameMatcher::HeroNearby())));
}

void InteractableObjectSystem::Execute() {
  if (nearby_ == nullptr) return;
  GameEntity* timed = game_.interactingTimerEntity();
  if (timed == nullptr) {
    // One object at most carries the mark, so one timer at most starts.
    for (GameEntity* entity : nearby_->GetEntities<GameEntity>()) {
      if (!entity->heroNearby().isHeroStopped) continue;
      entity->AddInteractingTimer(0);
      break;
    }
  } else if (!timed->isDestroyed() && !UIPopupShortcutBase::HasActivePopup()) {
    if (timed->hasHeroNearby() && timed->heroNearby().isHeroStopped && timed->hasInteractableObject()) {
      const float timer = timed->interactingTimer().timer + engine::GetTime().deltaTime;
      timed->ReplaceInteractingTimer(timer);
      // The stay must be exceeded, not just reached: with a stayDuration of 1 and frames of 0.5,
      // the timer reads 0.5, 1.0, 1.5 and the third step counts as use.
      if (timer > timed->interactableObject().stayDuration) {
        timed->isInteracted(true);
        timed->RemoveInteractingTimer();
      }
    } else {
      timed->RemoveInteractingTimer();
    }
  }
  // Collected into a local vector because clearing the flag takes the entity out of the group
  // being read.
  std::vector<GameEntity*> interacted;
  for (GameEntity* entity : interacted_->GetEntities(interacted))
    if (!entity->hasHeroNearby() || !entity->heroNearby().isHeroStopped) entity->isInteracted(false);
}
