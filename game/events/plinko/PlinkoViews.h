#pragma once

#include <cstdint>
#include <string>

#include "core/views/GameElementViewController.h"
#include "core/world_ui/ContextUIObject.h"
#include "generated/game/events/plinko/plinko.ecs.h"
#include "platform/engine/EngineExtension.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Object.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {
class Animation;
class GameObject;
}  // namespace engine
namespace ui {
class Text;
}

// Where the board asset places a ball spawner.
class PlinkoSpawnPoint final : public engine::Behaviour, public engine::Reflectable, public engine::IUnseen {
  ENGINE_REFLECT(PlinkoSpawnPoint)
};

// Where the board asset places the sink of `index`.
class PlinkoSinkPoint final : public engine::Behaviour, public engine::Reflectable, public engine::IUnseen {
  ENGINE_REFLECT(PlinkoSinkPoint)
  int32_t index = 0;
};

// A bouncer of the board asset: every ball that hits it leaves at `force`,
// in about the direction it bounced, and adds `points` to the ball's score.
class PlinkoBouncerView final : public engine::Behaviour,
                                public engine::Reflectable,
                                public engine::IUnseen,
                                public physics::ICollisionHandler2D {
  ENGINE_REFLECT(PlinkoBouncerView)
  engine::Ref<engine::GameObject> sprite;
  float force = 5;
  int32_t points = 0;
  std::string hitVfx;

  void OnCollisionEnter2D(const physics::Collision2D& collision) override;
  // The direction of `velocity` turned by `degrees`, at `force`; the zero
  // vector for a body at rest.
  static engine::Vec2 Deflect(engine::Vec2 velocity, float degrees, float force);

 protected:
  void Awake() override;

 private:
  void Pulse();
  engine::Vec3 baseScale_{1, 1, 1};  // the picture's own scale, which the pulse returns to
};

// A sink: catches a ball entering its trigger and shows its blocker while
// its multiplier is 0.
class PlinkoSinkView final : public GameElementViewController,
                             public IPlinkoSinkMultiplierListener,
                             public engine::IUnseen,
                             public physics::ICollisionHandler2D {
  ENGINE_REFLECT(PlinkoSinkView)
  engine::Ref<engine::GameObject> enemy;
  engine::Ref<engine::GameObject> blockedMark;
  engine::Ref<engine::Animation> enemyAnim;
  std::string enemyIdleClip = "SinkEnemyIdle";
  std::string enemyBlockedClip = "SinkEnemyBlocked";

  void RegisterListeners(GameEntity* entity) override;
  void DeregisterListeners(GameEntity* entity) override;
  void OnPlinkoSinkMultiplier(GameEntity* entity, int32_t multiplier) override;
  void OnTriggerEnter2D(physics::Collider2D& other) override;

 private:
  void Refresh(int32_t multiplier);
  // The enemy caught a ball: its blocked clip, then back to idling.
  void PlayBlocked();
};

// The sink's multiplier over the board, "x3", hidden while it blocks.
class PlinkoSinkContextUIObject final : public ContextUIObject, public IPlinkoSinkMultiplierListener {
  ENGINE_REFLECT(PlinkoSinkContextUIObject)
  engine::Ref<ui::Text> multiplierText;

  void OnShow() override;
  void OnHide() override;
  void OnPlinkoSinkMultiplier(GameEntity* entity, int32_t multiplier) override;

 private:
  entities::EntityHandle<GameEntity> listening_;
};

// A spawner: gives under a finger, and lights up for a moment when it
// launches a ball.
class PlinkoSpawnerView final : public GameElementViewController,
                                public IPlinkoSpawnerUsedListener,
                                public engine::IUnseen {
  ENGINE_REFLECT(PlinkoSpawnerView)
  engine::Ref<engine::GameObject> activeSprite;

  // A finger comes down on the spawner, and leaves it.
  void Press();
  void Release();

  void RegisterListeners(GameEntity* entity) override;
  void DeregisterListeners(GameEntity* entity) override;
  void OnPlinkoSpawnerUsed(GameEntity* entity) override;
};
