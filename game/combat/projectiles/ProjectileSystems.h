#pragma once

#include "ecs/Feature.h"

class Contexts;

// Movement first, so hits are tested where projectiles stand this frame;
// then strikes, the ways a projectile ends, fire and bounces.
class ProjectileSystems final : public Feature {
 public:
  explicit ProjectileSystems(Contexts& contexts);
};
