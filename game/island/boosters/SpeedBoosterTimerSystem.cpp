/*
 * Spends the boost's remaining time frame by frame, then destroys its entity and may show the
 * offer popup.
 */
#include "game/island/boosters/SpeedBoosterTimerSystem.h"

#include "ecs/Contexts.h"
#include "game/island/boosters/BoosterOverlay.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/game/island/boosters/boosters.ecs.h"
#include "platform/engine/Engine.h"
#include "ui/registry/UIViews.h"

SpeedBoosterTimerSystem::SpeedBoosterTimerSystem(Contexts& contexts) : contexts_(contexts) {
  SetIdleWhenGroupEmpty(contexts.game().GetGroup(GameMatcher::SpeedBooster()));
}

void SpeedBoosterTimerSystem::Execute() {
  GameContext& game = contexts_.game();
  GameEntity* booster = game.speedBoosterEntity();
  if (booster == nullptr) return;
  const double remaining = booster->speedBooster().remainingTime;
  if (remaining > 0) {
    // The result may reach zero or less, and the entity then lives until the next call: 0.01 left
    // less a frame of 0.02 stores -0.01, and the following Execute ends the boost.
    booster->ReplaceSpeedBooster(remaining - engine::GetTime().deltaTime);
    return;
  }
  booster->Destroy();
  // The entity is already gone, so an offer held back here is not retried on later frames.
  if (!BoosterOverlay::IsPopupOpen() && !BoosterOverlay::IsTutorialRunning() && !BoosterOverlay::IsActionQueued())
    UIViews::Popup::SpeedBooster.Show();
}
