#pragma once

#include <cstdint>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Math.h"

class b2Body;

namespace physics {

class Collider2D;
class Rigidbody2D;

enum class BodyType : int32_t { Dynamic = 0, Kinematic = 1, Static = 2 };
const engine::EnumInfo& BodyTypeNames();

// One contact that began this step, as the object of `otherCollider` sees it.
struct Collision2D {
  Collider2D* collider = nullptr;       // the shape that was hit
  Collider2D* otherCollider = nullptr;  // this object's own shape
  // The dynamic body that moved into it: the hitting shape's, else this
  // object's own.
  Rigidbody2D* rigidbody = nullptr;
  engine::Vec2 normal;            // from this object's shape towards the other
  engine::Vec2 relativeVelocity;  // `rigidbody`'s velocity as it arrived
};

// Implemented by a behaviour that wants to hear of contacts on its object's
// colliders. Calls come after the whole step, so a handler may change
// velocities, move objects or disable colliders.
class ICollisionHandler2D {
 public:
  virtual ~ICollisionHandler2D() = default;
  virtual void OnCollisionEnter2D(const Collision2D& collision) { (void)collision; }
  virtual void OnTriggerEnter2D(Collider2D& other) { (void)other; }
};

// The 2D body of an object. A dynamic body falls under gravity, bounces off
// every solid shape that is not its own (other dynamic bodies too) and
// reports the triggers it enters; the colliders on its object are its shape.
// Kinematic and static bodies are moved by the game only (the default), and
// their shapes stop the dynamic ones. World2D steps them all on the engine's
// fixed step.
class Rigidbody2D final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(Rigidbody2D)
  bool simulated = true;
  BodyType bodyType = BodyType::Kinematic;
  float gravityScale = 1;

  engine::Vec2 velocity() const { return velocity_; }
  // Kept as set until the next step acts on it.
  void SetVelocity(engine::Vec2 velocity) { velocity_ = velocity; }

  bool IsSimulatedDynamic() const { return simulated && bodyType == BodyType::Dynamic && isActiveAndEnabled(); }

  // The world's copy of the body: only World2D reads or writes it.
  struct Mirror {
    b2Body* body = nullptr;
    engine::Vec2 at;         // where the world last put the object, so a move by the game shows
    float rotation = 0;      // likewise, in degrees
    int64_t fixedSteps = 0;  // the fixed steps it has seen, counted from the world's count when it joined
  };
  Mirror& mirror() { return mirror_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

 private:
  engine::Vec2 velocity_;
  Mirror mirror_;
};

}  // namespace physics
