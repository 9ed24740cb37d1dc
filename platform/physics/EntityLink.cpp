/*
 * Finds an object's link through the engine's search up the parents.
 */
#include "platform/physics/EntityLink.h"

#include "platform/engine/GameObject.h"

namespace physics {

EntityLink* EntityLink::Find(const engine::GameObject& object) { return object.GetComponentInParent<EntityLink>(true); }

}  // namespace physics
