/*
 * Publishes the view's physics body on its entity, so that code holding only the entity can reach
 * it.
 */
#include "game/world/hero/EntityPhysicsBehaviour.h"

#include "generated/GameEntity.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "platform/physics/Rigidbody2D.h"

const engine::FieldTable<EntityPhysicsBehaviour>& EntityPhysicsBehaviour::Fields() {
  static const engine::FieldTable<EntityPhysicsBehaviour> table =
      engine::FieldTable<EntityPhysicsBehaviour>().Field("body", &EntityPhysicsBehaviour::body);
  return table;
}

void EntityPhysicsBehaviour::RegisterListeners(GameEntity* entity) {
  // An entity that already has a body component gets this view's body in its place.
  if (entity->hasRigidbody())
    entity->ReplaceRigidbody(body);
  else
    entity->AddRigidbody(body);
}
