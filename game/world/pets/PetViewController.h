#pragma once

#include "core/views/GameElementViewController.h"
#include "platform/engine/EngineExtension.h"
#include "platform/engine/Object.h"

namespace engine {
class GameObject;
}
class PetAnimationController;

// The view of a pet: its kind's visual under `visualContainer`, turned to
// where it walks. The view draws nothing of its own.
class PetViewController : public GameElementViewController, public engine::IUnseen {
  ENGINE_REFLECT(PetViewController)
  engine::Ref<engine::GameObject> visualContainer;

  void Show() override;
  void Hide() override;
  void OnPosition(GameEntity* entity, engine::Vec3 value) override;

  PetAnimationController* petView() const { return petView_.get(); }

 private:
  void ReleaseVisual();

  engine::Ref<PetAnimationController> petView_;
  engine::Ref<engine::GameObject> visual_;
};
