#pragma once

#include "core/views/IEventListener.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Object.h"

namespace physics {
class Rigidbody2D;
}

// Hands the view's 2D body to its entity when the view is linked.
class EntityPhysicsBehaviour final : public engine::Behaviour, public engine::Reflectable, public IEventListener {
  ENGINE_REFLECT(EntityPhysicsBehaviour)
  engine::Ref<physics::Rigidbody2D> body;

  void RegisterListeners(GameEntity* entity) override;
  // The body stays on the entity: nothing reads it after the view goes.
  void DeregisterListeners(GameEntity*) override {}
};
