#include "app/scenes/SceneService.h"

#include <memory>
#include <utility>
#include <vector>

#include "app/AppServices.h"
#include "app/scenes/IEntityBehaviour.h"
#include "app/services/IMonoService.h"
#include "ecs/Contexts.h"
#include "generated/GameContext.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

// Depth first, the object before its children; one new entity per object
// that has entity behaviours, shared by its behaviours.
void InitializeObject(GameContext& context, engine::GameObject& object) {
  std::vector<IEntityBehaviour*> behaviours;
  for (const auto& component : object.components())
    if (auto* b = dynamic_cast<IEntityBehaviour*>(component.get())) behaviours.push_back(b);
  if (!behaviours.empty()) {
    GameEntity* entity = context.CreateEntity();
    for (IEntityBehaviour* b : behaviours) b->Initialize(entity);
  }
  for (size_t i = 0; i < object.childCount(); ++i) InitializeObject(context, *object.GetChild(i));
}

void InitializeScene(GameContext& context, const std::string& sceneName) {
  engine::Scene* scene = engine::Engine::Current().scenes().GetByName(sceneName);
  if (!scene) return;
  for (engine::GameObject* root : scene->GetRootGameObjects()) InitializeObject(context, *root);
}

// Static, holding no reference to the service: a load outlives it.
engine::Routine Load(GameContext* context, std::string sceneName, ISceneService::Completed onLoaded,
                     ISceneService::Progression progression) {
  std::shared_ptr<engine::AsyncOperation> op =
      engine::Engine::Current().scenes().LoadAsync(sceneName, engine::LoadSceneMode::Additive);
  if (!op) co_return;  // the engine has logged why
  while (!op->isDone()) {
    if (progression) progression(op->progress());
    co_await engine::NextFrame{};
  }
  InitializeScene(*context, sceneName);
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
