/*
 * Reacts to Prefab being set: Filter drops the collected entities that already have a view, and
 * Execute passes the rest to the view service.
 */
#include "core/views/ViewSystem.h"

#include "core/views/IViewService.h"
#include "ecs/Contexts.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/core/views/views.ecs.h"

ViewSystem::ViewSystem(Contexts& contexts, IViewService* viewService)
    : ReactiveSystem(contexts.game().CreateCollector(GameMatcher::Prefab())),
      game_(contexts.game()),
      viewService_(viewService) {}

// Checked again because either component may have changed since collection.
bool ViewSystem::Filter(GameEntity& entity) { return entity.hasPrefab() && !entity.hasView(); }

void ViewSystem::Execute(std::span<GameEntity* const> entities) {
  for (GameEntity* entity : entities) viewService_->AddView(*entity, game_);
}
