#pragma once

#include <cstdint>
#include <span>

#include "platform/engine/Math.h"

namespace physics {

class Collider2D;

namespace Physics2D {

// The colliders overlapping the circle, written into `results` in the order
// the colliders were enabled; the count written, at most results.size().
// Allocates nothing, so a caller can keep one buffer for every query.
int32_t OverlapCircleNonAlloc(engine::Vec2 point, float radius, std::span<Collider2D*> results);
// The same, limited to colliders whose objects lie on a layer of `layerMask`
// (engine::Layers::MaskOf).
int32_t OverlapCircleNonAlloc(engine::Vec2 point, float radius, std::span<Collider2D*> results, uint32_t layerMask);

}  // namespace Physics2D

}  // namespace physics
