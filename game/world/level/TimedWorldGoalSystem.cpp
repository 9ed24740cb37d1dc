/*
 * Advances the timers of the open goals by the frame time, as long as the world is not completed.
 * The timer is written in place each frame, and the component is replaced only when the second
 * changes, which is what listeners hear of.
 */
#include "game/world/level/TimedWorldGoalSystem.h"

#include <vector>

#include "ecs/Contexts.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/entities/Group.h"
#include "ui/utils/TimeHelper.h"

TimedWorldGoalSystem::TimedWorldGoalSystem(Contexts& contexts)
    : game_(contexts.game()),
      goals_(
          game_.GetGroup(GameMatcher::AllOf(GameMatcher::TimedWorldGoal()).NoneOf(GameMatcher::WorldGoalCompleted()))) {
  SetIdleWhenGroupEmpty(goals_);
}

void TimedWorldGoalSystem::Execute() {
  GameEntity* world = game_.worldEntity();
  if (world == nullptr || world->hasWorldCompleted()) return;
  const float delta = engine::GetTime().deltaTime;
  std::vector<GameEntity*> goals;
  // Loops over a separate list, since completing a goal takes it out of the group.
  for (GameEntity* goal : goals_.GetEntities(goals)) {
    TimedWorldGoalComponent& timed = goal->timedWorldGoal();
    if (timed.paused) continue;
    const float before = timed.timer;
    timed.timer += delta;
    if (TimeHelper::IsSecondChanged(before, timed.timer))
      goal->ReplaceTimedWorldGoal(timed.timer, timed.duration, timed.paused);
    // Reads the component afresh after the possible replacement. With a duration of 60, a timer of
    // exactly 60 does not complete the goal, but 60.02 does.
    if (goal->timedWorldGoal().timer > goal->timedWorldGoal().duration) goal->isWorldGoalCompleted(true);
  }
}
