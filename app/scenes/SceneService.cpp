#include "app/scenes/SceneService.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "app/scenes/IEntityBehaviour.h"
#include "ecs/Contexts.h"
#include "framework/services/AppServices.h"
#include "framework/services/IMonoService.h"
#include "generated/GameContext.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

// Depth first, the object before its children; one new entity per object
// that has entity behaviours, shared by its behaviours.
void InitializeObject(GameContext& context, engine::GameObject& object) {
  std::vector<IEntityBehaviour*> behaviours;
  for (const auto& component : object.components())
    if (auto* b = dynamic_cast<IEntityBehaviour*>(component.get()); b && component->IsAlive()) behaviours.push_back(b);
  if (!behaviours.empty()) {
    GameEntity* entity = context.CreateEntity();
    for (IEntityBehaviour* b : behaviours) b->Initialize(entity);
  }
  for (size_t i = 0; i < object.childCount(); ++i) InitializeObject(context, *object.GetChild(i));
}

int NewestHandle(const engine::SceneManager& scenes) {
  int newest = 0;
  for (size_t i = 0; i < scenes.sceneCount(); ++i) newest = std::max(newest, scenes.GetSceneAt(i)->handle());
  return newest;
}

engine::Scene* SceneByHandle(const engine::SceneManager& scenes, int handle) {
  for (size_t i = 0; i < scenes.sceneCount(); ++i)
    if (engine::Scene* scene = scenes.GetSceneAt(i); scene->handle() == handle && scene->isLoaded()) return scene;
  return nullptr;
}

// Static, holding no reference to the service: a load outlives it.
engine::Routine Load(GameContext* context, std::string sceneName, ISceneService::Completed onLoaded,
                     ISceneService::Progression progression) {
  engine::SceneManager& scenes = engine::Engine::Current().scenes();
  const int newestBefore = NewestHandle(scenes);
  std::shared_ptr<engine::AsyncOperation> op = scenes.LoadAsync(sceneName, engine::LoadSceneMode::Additive);
  if (!op) co_return;  // the engine has logged why
  // The scene this load made, taken the moment the engine made it: the same
  // scene may be loaded more than once, and a failed load makes none.
  auto loaded = std::make_shared<int>(0);
  op->completed =
      engine::Delegate<void(engine::AsyncOperation&)>::From([loaded, sceneName, newestBefore](engine::AsyncOperation&) {
        const engine::SceneManager& all = engine::Engine::Current().scenes();
        for (size_t i = 0; i < all.sceneCount(); ++i) {
          const engine::Scene* scene = all.GetSceneAt(i);
          if (scene->name() == sceneName && scene->handle() > newestBefore && scene->isLoaded())
            *loaded = std::max(*loaded, scene->handle());
        }
      });
  while (!op->isDone()) {
    if (progression) progression(op->progress());
    co_await engine::NextFrame{};
  }
  engine::Scene* scene = SceneByHandle(engine::Engine::Current().scenes(), *loaded);
  if (!scene) co_return;  // the engine has logged why it could not build the scene
  for (engine::GameObject* root : scene->GetRootGameObjects()) InitializeObject(*context, *root);
  if (onLoaded) onLoaded();
}

engine::Routine Unload(std::string sceneName, ISceneService::Completed onUnloaded,
                       ISceneService::Progression progression) {
  std::shared_ptr<engine::AsyncOperation> op = engine::Engine::Current().scenes().UnloadAsync(sceneName);
  if (!op) co_return;  // the engine has logged why
  while (!op->isDone()) {
    if (progression) progression(op->progress());
    co_await engine::NextFrame{};
  }
  if (onUnloaded) onUnloaded();
}

}  // namespace

void SceneService::OnInit() {
  gameContext = &Contexts::sharedInstance().game();
  monoService = AppServices::Mono();
  Status = ServiceStatus::INITIALIZED;
}

void SceneService::OnDestroy() { Status = ServiceStatus::DESTROYED; }

void SceneService::LoadScene(const std::string& sceneName, Completed onLoaded, Progression progression) {
  monoService->AttachRoutine(Load(gameContext, sceneName, std::move(onLoaded), std::move(progression)));
}

void SceneService::UnloadScene(const std::string& sceneName, Completed onUnloaded, Progression progression) {
  monoService->AttachRoutine(Unload(sceneName, std::move(onUnloaded), std::move(progression)));
}
