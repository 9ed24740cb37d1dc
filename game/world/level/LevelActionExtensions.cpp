/*
 * Numbers queued actions and moves the last-action flag along, so one entity holds it.
 */
#include "game/world/level/LevelActionExtensions.h"

#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/game/world/level/level.ecs.h"

GameEntity* LevelActionExtensions::CreateLevelActionEntity(GameContext& game) {
  GameEntity* last = game.lastLevelActionEntity();
  // After a last action with index 4 the new one gets 5.
  const int32_t index = last != nullptr && last->hasLevelAction() ? last->levelAction().index + 1 : 0;
  if (last != nullptr) last->isLastLevelAction(false);
  GameEntity* action = game.CreateEntity();
  action->AddLevelAction(index);
  action->isLastLevelAction(true);
  return action;
}
