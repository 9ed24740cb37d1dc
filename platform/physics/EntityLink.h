#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/entities/EntityHandle.h"

namespace engine {
class GameObject;
}

namespace physics {

// Ties a scene object (and the objects under it) to the entity it shows. It
// holds a handle: once the entity is destroyed the link names nothing, never
// the entity that next takes its place.
class EntityLink final : public engine::Behaviour {
 public:
  void Link(entities::Entity* entity) { entity_ = entities::EntityHandle<entities::Entity>(entity); }
  void Unlink() { entity_.Reset(); }
  // The linked entity while it lives, else null.
  entities::Entity* entity() const { return entity_.Get(); }

  // The link on the object or its nearest ancestor that has one (active or
  // not); null when none has.
  static EntityLink* Find(const engine::GameObject& object);

 private:
  entities::EntityHandle<entities::Entity> entity_;
};

}  // namespace physics
