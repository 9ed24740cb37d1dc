/*
 * Picks the next level action to run. A level action being added or removed wakes it, and unless
 * one is already executing, it flags the waiting entity with the lowest index; that flag is what
 * the LevelActionSystem kinds collect on.
 */
#include "game/world/level/ExecuteLevelActionSystem.h"

#include "ecs/Contexts.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/entities/Group.h"

ExecuteLevelActionSystem::ExecuteLevelActionSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(GameMatcher::LevelAction(), entities::GroupEvent::AddedOrRemoved)),
      game_(contexts.game()) {}

void ExecuteLevelActionSystem::Initialize() { actions_ = &game_.GetGroup(GameMatcher::LevelAction()); }

bool ExecuteLevelActionSystem::Filter(GameEntity&) { return !game_.isExecutingLevelAction(); }

void ExecuteLevelActionSystem::Execute(std::span<GameEntity* const>) {
  if (actions_ == nullptr || game_.isExecutingLevelAction()) return;
  GameEntity* next = nullptr;
  // The group's own order does not matter: with 5, 3 and 4 waiting, 3 starts.
  for (GameEntity* action : actions_->GetEntities(buffer_))
    if (next == nullptr || action->levelAction().index < next->levelAction().index) next = action;
  if (next != nullptr) next->isExecutingLevelAction(true);
}
