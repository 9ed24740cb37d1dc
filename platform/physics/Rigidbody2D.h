#pragma once

#include <array>
#include <cstdint>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Math.h"

namespace physics {

class Collider2D;
class Rigidbody2D;

enum class BodyType : int32_t { Dynamic = 0, Kinematic = 1, Static = 2 };
const engine::EnumInfo& BodyTypeNames();

// One contact that began this step, as the object of `otherCollider` sees it.
struct Collision2D {
  Collider2D* collider = nullptr;       // the shape that was hit
  Collider2D* otherCollider = nullptr;  // this object's own shape
  Rigidbody2D* rigidbody = nullptr;     // the body that moved into it
  engine::Vec2 normal;                  // from the shape towards the body
  engine::Vec2 relativeVelocity;        // the body's velocity as it arrived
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
// every solid shape that is not its own and reports the triggers it enters;
// its circle collider is its shape. Kinematic and static bodies are moved by
// the game only (the default), and their shapes stop the dynamic ones.
class Rigidbody2D final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(Rigidbody2D)
  bool simulated = true;
  BodyType bodyType = BodyType::Kinematic;
  float gravityScale = 1;

  engine::Vec2 velocity() const { return velocity_; }
  // Kept as set until the next step acts on it.
  void SetVelocity(engine::Vec2 velocity) { velocity_ = velocity; }

  bool IsSimulatedDynamic() const { return simulated && bodyType == BodyType::Dynamic && isActiveAndEnabled(); }

  // The shapes touched at the end of the last step, so a contact reports
  // once when it begins, not on every step it lasts.
  static constexpr size_t kMaxContacts = 16;
  struct Contacts {
    std::array<uint64_t, kMaxContacts> serials{};
    size_t count = 0;
    bool Has(uint64_t serial) const;
    void Add(uint64_t serial);
  };
  Contacts& contacts() { return contacts_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

 private:
  engine::Vec2 velocity_;
  Contacts contacts_;
};

}  // namespace physics
