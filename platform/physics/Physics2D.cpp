#include "platform/physics/Physics2D.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/physics/Collider2D.h"

namespace physics::Physics2D {

int32_t OverlapCircleNonAlloc(engine::Vec2 point, float radius, std::span<Collider2D*> results) {
  return OverlapCircleNonAlloc(point, radius, results, engine::Layers::kEverything);
}

int32_t OverlapCircleNonAlloc(engine::Vec2 point, float radius, std::span<Collider2D*> results, uint32_t layerMask) {
  size_t count = 0;
  for (Collider2D* c : Collider2D::allColliders()) {
    if (count == results.size()) break;
    if ((engine::Layers::MaskOf(c->gameObject()->layer()) & layerMask) == 0) continue;
    if (c->OverlapsCircle(point, radius)) results[count++] = c;
  }
  return static_cast<int32_t>(count);
}

}  // namespace physics::Physics2D
