#pragma once

#include "core/views/GameElementViewController.h"
#include "platform/engine/EngineExtension.h"
#include "platform/engine/Object.h"

namespace engine {
class GameObject;
}
class WorkerAnimationController;

// The view of a worker: its kind's visual under `visualContainer`, turned
// to where it walks. The view draws nothing of its own, and the `sleeping` mark, hidden when shown.
class WorkerViewController : public GameElementViewController, public engine::IUnseen {
  ENGINE_REFLECT(WorkerViewController)
  engine::Ref<engine::GameObject> visualContainer;
  engine::Ref<engine::GameObject> sleeping;

  void Show() override;
  void Hide() override;
  void OnPosition(GameEntity* entity, engine::Vec3 value) override;

  WorkerAnimationController* workerView() const { return workerView_.get(); }

 private:
  void ReleaseVisual();

  engine::Ref<WorkerAnimationController> workerView_;
  engine::Ref<engine::GameObject> visual_;
};
