/*
 * Takes the frame's delta off the booster's remaining time, writing straight into the component,
 * and goes through Replace when IsSecondChanged reports a new second.
 */
#include "game/island/production_booster/ProductionBoosterNPCTimerSystem.h"

#include "ecs/Contexts.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/game/island/production_booster/production_booster.ecs.h"
#include "platform/engine/Engine.h"
#include "ui/utils/TimeHelper.h"

ProductionBoosterNPCTimerSystem::ProductionBoosterNPCTimerSystem(Contexts& contexts) : contexts_(contexts) {
  SetIdleWhenGroupEmpty(contexts.game().GetGroup(GameMatcher::ProductionBoosterNPC()));
}

void ProductionBoosterNPCTimerSystem::Execute() {
  GameContext& game = contexts_.game();
  if (!game.hasProductionBoosterNPC()) return;
  ProductionBoosterNPCComponent& booster = game.productionBoosterNPC();
  const double before = booster.remainingTime;
  // The count ends at or below 0, so the last step may leave a small negative: 0.010 less a 0.016
  // frame stores -0.006.
  if (before <= 0) return;
  const double after = before - engine::GetTime().deltaTime;
  booster.remainingTime = after;
  if (TimeHelper::IsSecondChanged(before, after)) game.ReplaceProductionBoosterNPC(after);
}
