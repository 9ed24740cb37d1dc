/*
 * Drives one kind of level action: a frame that collects newly executing actions calls Start, and
 * other frames call Update on those still running.
 */
#include "game/world/level/LevelActionSystem.h"

#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/entities/Collector.h"
#include "platform/entities/Group.h"

LevelActionSystem::LevelActionSystem(GameContext& game) : gameContext(game) {}

LevelActionSystem::~LevelActionSystem() = default;

void LevelActionSystem::Initialize() {
  // Set up here because Matcher is virtual and cannot be reached from the base constructor.
  actionGroup = &gameContext.GetGroup(GameMatcher::AllOf(Matcher(), GameMatcher::ExecutingLevelAction()));
  actionCollector = gameContext.CreateCollector(GameMatcher::AllOf(Matcher(), GameMatcher::ExecutingLevelAction()));
  Init();
}

void LevelActionSystem::Execute() {
  if (actionCollector == nullptr) return;
  if (actionCollector->count() > 0) {
    buffer_.clear();
    for (entities::Entity* entity : actionCollector->GetCollectedEntities())
      buffer_.push_back(static_cast<GameEntity*>(entity));
    // Cleared before the Start calls, so actions that begin during them are kept for the next
    // frame.
    actionCollector->ClearCollectedEntities();
    for (GameEntity* entity : buffer_)
      if (entity->isEnabled()) Start(*entity);
  } else if (actionGroup->count() > 0) {
    for (GameEntity* entity : actionGroup->GetEntities(buffer_)) Update(*entity);
  }
  AfterExecute();
}
