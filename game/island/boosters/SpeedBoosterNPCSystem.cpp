/*
 * Offers the speed booster popup when the hero stops beside its NPC, and marks the NPC as
 * destroyed once the booster is held. Standing there shows the context UI and runs a timer; after
 * more than a second the popup opens and canShow_ blocks another until the hero has moved.
 */
#include "game/island/boosters/SpeedBoosterNPCSystem.h"

#include "core/world_ui/ContextUIExtensions.h"
#include "ecs/Contexts.h"
#include "game/island/boosters/BoosterOverlay.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/game/island/boosters/boosters.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "generated/game/world/interactables/interactables.ecs.h"
#include "platform/engine/Engine.h"
#include "ui/registry/UIViews.h"

void SpeedBoosterNPCSystem::Execute() {
  GameContext& game = contexts_.game();
  GameEntity* npc = game.speedBoosterNPCEntity();
  if (game.hasSpeedBooster()) {
    if (npc != nullptr) npc->isDestroyed(true);
  } else if (npc != nullptr) {
    if (canShow_ && npc->hasHeroNearby() && npc->heroNearby().isHeroStopped) {
      if (!ContextUIExtensions::HasContextUI(*npc, kContextUI)) {
        ContextUIExtensions::AddContextUI(*npc, kContextUI);
        // The wait starts over each time the context UI appears, so short stops do not add up.
        npc->speedBoosterNPC().timer = 0;
      }
      float& timer = npc->speedBoosterNPC().timer;
      timer += engine::GetTime().deltaTime;
      // The timer runs on while another popup or a tutorial is open, so this popup can follow in
      // the first frame that is free of both.
      if (timer > 1 && !BoosterOverlay::IsPopupOpen() && !BoosterOverlay::IsTutorialRunning()) {
        UIViews::Popup::SpeedBooster.Show();
        timer = 0;
        canShow_ = false;
        ContextUIExtensions::RemoveContextUI(*npc, kContextUI);
      }
    } else if (ContextUIExtensions::HasContextUI(*npc, kContextUI)) {
      ContextUIExtensions::RemoveContextUI(*npc, kContextUI);
    }
  }
  // Checked last, so movement in this frame allows a new offer from the next one.
  if (GameEntity* hero = game.heroEntity(); hero != nullptr && hero->isMoving()) canShow_ = true;
}
