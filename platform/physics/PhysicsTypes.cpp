/*
 * Ties type names to component classes; files refer to these strings, so changing one leaves
 * existing files naming an unregistered type.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace physics {

void RegisterTypes(engine::TypeRegistry& registry) {
  registry.Register<CircleCollider2D>("CircleCollider2D");
  registry.Register<BoxCollider2D>("BoxCollider2D");
  registry.Register<Rigidbody2D>("Rigidbody2D");
}

}  // namespace physics
