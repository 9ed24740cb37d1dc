#pragma once

namespace engine {
class TypeRegistry;
}

namespace physics {

// Registers the colliders and the body by type name ("CircleCollider2D",
// "BoxCollider2D", "Rigidbody2D") for scene and template files. Safe to call more than once.
void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace physics
