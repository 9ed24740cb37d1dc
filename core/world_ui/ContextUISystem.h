#pragma once

#include <memory>

#include "core/world_ui/ContextUIModule.h"
#include "platform/engine/Math.h"
#include "platform/entities/ICleanupSystem.h"
#include "platform/entities/IInitializeSystem.h"
#include "platform/entities/ITearDownSystem.h"

class Contexts;
class GameContext;
class GameEntity;
class SceneObjectPool;

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace entities {
class Collector;
class Group;
}  // namespace entities

// Shows, moves and pools the widgets of world entities in the frame's
// cleanup: all of them when the camera changed, else those whose owner
// moved or asked for one; an owner that goes takes its widgets with it.
class ContextUISystem final : public entities::IInitializeSystem,
                              public entities::ICleanupSystem,
                              public entities::ITearDownSystem {
 public:
  // The context-UI layer is the UI manager's module, looked up now (the UI
  // scene should be loaded) and once more when a widget first needs it; the
  // pool is the process-wide one unless given.
  explicit ContextUISystem(Contexts& contexts, ContextUIModule* module = nullptr, SceneObjectPool* pool = nullptr);
  ~ContextUISystem() override;

  // Strictly inside the view widened by 0.1 on every side; depth is not tested.
  static bool IsOnScreen(engine::Vec3 viewport);

  void Initialize() override;
  void Cleanup() override;
  void TearDown() override;

 private:
  void UpdateOwner(GameEntity& owner);
  void HideView(GameEntity& entity);
  void ShowView(GameEntity& entity, GameEntity& owner, engine::Vec3 viewport);
  engine::Camera* WorldCamera() const;
  engine::GameObject* Layer();

  GameContext& gameContext;
  entities::Group* contextUIGroup = nullptr;
  std::unique_ptr<entities::Collector> positionCollector;
  std::unique_ptr<entities::Collector> cameraCollector;
  std::unique_ptr<entities::Collector> destroyEntityCollector;
  std::unique_ptr<entities::Collector> destroyContextUICollector;
  engine::Ref<ContextUIModule> module_;
  SceneObjectPool* pool;
  bool reportedNoLayer_ = false;
};
