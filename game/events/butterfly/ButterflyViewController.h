#pragma once

#include "core/views/GameElementViewController.h"
#include "generated/core/common/common.ecs.h"
#include "platform/engine/EngineExtension.h"
#include "platform/engine/Object.h"
#include "platform/entities/EntityHandle.h"

namespace engine {
class SpriteRenderer;
}
namespace physics {
class Collider2D;
}

// A butterfly on the board in the current event's colours. While it flutters
// to its spot it cannot be caught: its collider is off until the move ends.
// Its wings and shadow are its pictures; the object itself shows nothing.
class ButterflyViewController final : public GameElementViewController,
                                      public engine::IUnseen,
                                      public IMoveListener,
                                      public IMoveRemovedListener {
  ENGINE_REFLECT(ButterflyViewController)
  engine::Ref<physics::Collider2D> col;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;

  void Show() override;
  void Hide() override;
  void DeregisterListeners(GameEntity* entity) override;
  void OnMove(GameEntity* entity, engine::Vec3 startPosition, engine::Vec3 targetPosition,
              const entities::EntityHandle<GameEntity>& targetEntity, float duration, float currentDuration,
              Easing_EaseType easeType, bool bezier) override;
  void OnMoveRemoved(GameEntity* entity) override;

 private:
  void RemoveOwnListeners();
  void SetCatchable(bool catchable);

  entities::EntityHandle<GameEntity> listened_;
};
