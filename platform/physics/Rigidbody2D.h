#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"

namespace physics {

// The 2D body of an object. Bodies here are moved by the game, never by
// forces, so a body only marks its object as one that moves; overlap queries
// read the colliders directly.
class Rigidbody2D final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(Rigidbody2D)
  bool simulated = true;
};

}  // namespace physics
