#pragma once

#include "core/views/GameElementViewController.h"
#include "platform/engine/EngineExtension.h"
#include "platform/engine/Object.h"

namespace engine {
class TrailRenderer;
}  // namespace engine

// The blade that follows the finger, drawing its trail.
class FruitNinjaBladeView final : public GameElementViewController, public engine::IUnseen {
  ENGINE_REFLECT(FruitNinjaBladeView)
  // A new swipe starts farther away than any one frame of a swipe moves.
  static constexpr float kJumpDistance = 3;

  engine::Ref<engine::TrailRenderer> trailRenderer;

  void OnPosition(GameEntity* entity, engine::Vec3 value) override;
};
