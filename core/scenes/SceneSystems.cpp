/*
 * Links scene entities to a scene service that answers through callbacks. One reactive system
 * turns scene components into load calls, the other turns unload requests on loaded scenes into
 * unload calls, and the callbacks write progress and completion flags back to the entity. Those
 * components are all the two systems share: the loaded flag set after a load keeps the first from
 * loading again and lets the second act.
 */
#include "core/scenes/SceneSystems.h"

#include <memory>
#include <string>

#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "framework/services/ISceneService.h"
#include "framework/utils/Dbg.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/core/scenes/scenes.ecs.h"
#include "platform/entities/EntityHandle.h"

namespace {

ISceneService* RegisteredScenes() { return GameServices::IsInitialized() ? GameServices::Scene() : nullptr; }

using Handle = entities::EntityHandle<GameEntity>;

}  // namespace

// The service is looked up once, at construction. If GameServices is not initialized by then, both
// systems keep a null service and only log an error for each request.
SceneSystems::SceneSystems(Contexts& contexts) : SceneSystems(contexts, RegisteredScenes()) {}

SceneSystems::SceneSystems(Contexts& contexts, ISceneService* scenes) {
  Add(std::make_unique<LoadSceneSystem>(contexts.game(), scenes));
  Add(std::make_unique<UnloadSceneSystem>(contexts.game(), scenes));
}

LoadSceneSystem::LoadSceneSystem(GameContext& game, ISceneService* scenes)
    : ReactiveSystem(game.CreateCollector(GameMatcher::Scene())), scenes_(scenes) {}

bool LoadSceneSystem::Filter(GameEntity& entity) { return entity.hasScene() && !entity.isSceneLoaded(); }

void LoadSceneSystem::Execute(std::span<GameEntity* const> entities) {
  for (GameEntity* entity : entities) {
    const std::string& name = entity->scene().name;
    if (scenes_ == nullptr) {
      Dbg::LogError("No scene service to load the scene \"" + name + "\"");
      continue;
    }
    // The service answers frames later, when the entity may be gone.
    const Handle scene(entity);
    scenes_->LoadScene(
        name,
        [scene] {
          GameEntity* e = scene.Get();
          if (e == nullptr) return;
          // Both changes matter to UnloadSceneSystem, which matches only loaded scenes without a
          // loading component. An unload request made during the load becomes eligible here.
          if (e->hasSceneLoading()) e->RemoveSceneLoading();
          e->isSceneLoaded(true);
        },
        [scene](float progression) {
          if (GameEntity* e = scene.Get()) e->ReplaceSceneLoading(progression);
        });
  }
}

UnloadSceneSystem::UnloadSceneSystem(GameContext& game, ISceneService* scenes)
    : ReactiveSystem(game.CreateCollector(
          GameMatcher::AllOf(GameMatcher::Scene(), GameMatcher::UnloadScene(), GameMatcher::SceneLoaded())
              .NoneOf(GameMatcher::SceneLoading()))),
      scenes_(scenes) {}

bool UnloadSceneSystem::Filter(GameEntity& entity) {
  // The last two checks keep a scene from being sent to the service again once its unload has
  // reported progress or finished.
  return entity.hasScene() && entity.isUnloadScene() && entity.isSceneLoaded() && !entity.hasSceneLoading() &&
         !entity.hasSceneUnloading() && !entity.isSceneUnloaded();
}

void UnloadSceneSystem::Execute(std::span<GameEntity* const> entities) {
  for (GameEntity* entity : entities) {
    const std::string& name = entity->scene().name;
    if (scenes_ == nullptr) {
      Dbg::LogError("No scene service to unload the scene \"" + name + "\"");
      continue;
    }
    const Handle scene(entity);
    scenes_->UnloadScene(
        name,
        [scene] {
          // The loaded flag is not cleared here, so it is the unloaded flag that marks a finished
          // unload.
          if (GameEntity* e = scene.Get()) e->isSceneUnloaded(true);
        },
        [scene](float progression) {
          if (GameEntity* e = scene.Get()) e->ReplaceSceneUnloading(progression);
        });
  }
}
