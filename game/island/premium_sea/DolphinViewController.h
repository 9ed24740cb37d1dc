#pragma once

#include "core/views/GameElementViewController.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Object.h"

namespace engine {
class GameObject;
}

// The dolphin's view: its art faces left, so the container is mirrored
// while it swims right.
class DolphinViewController final : public GameElementViewController {
  ENGINE_REFLECT(DolphinViewController)
  engine::Ref<engine::GameObject> container;

  void OnPosition(GameEntity* entity, engine::Vec3 value) override;

  // The container's x scale after a step of dx from one whose x scale was `current`.
  static float FacingScale(float dx, float current);
};
