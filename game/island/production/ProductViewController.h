#pragma once

#include "core/views/GameElementViewController.h"
#include "platform/engine/Object.h"

namespace engine {
class Animation;
class SpriteRenderer;
}  // namespace engine
namespace physics {
class Collider2D;
}

// A product lying in the world: its picture jumps in when shown, and it
// cannot be touched while it moves.
class ProductViewController final : public GameElementViewController,
                                    public IMoveListener,
                                    public IMoveRemovedListener {
  ENGINE_REFLECT(ProductViewController)
  engine::Ref<engine::Animation> animator;
  engine::Ref<physics::Collider2D> collider;
  engine::Ref<engine::SpriteRenderer> renderer;

  void Show() override;
  void RegisterListeners(GameEntity* entity) override;
  void DeregisterListeners(GameEntity* entity) override;
  void OnMove(GameEntity* entity, engine::Vec3 startPosition, engine::Vec3 targetPosition,
              const entities::EntityHandle<GameEntity>& targetEntity, float duration, float currentDuration,
              Easing_EaseType easeType, bool bezier) override;
  void OnMoveRemoved(GameEntity* entity) override;
};
