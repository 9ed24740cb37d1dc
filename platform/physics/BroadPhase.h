#pragma once

#include <cstdint>

namespace physics::Physics2D {

// How many times the circle queries' grid of shapes was built in full so far:
// once for a new set of colliders, or when many of them moved since.
uint64_t BroadPhaseBuilds();

}  // namespace physics::Physics2D
