#pragma once

#include "ecs/Feature.h"

class Contexts;

// The pets' and workers' systems, in order: walking, the pets' choosing,
// picking and following, then the workers' sleep and wander and their
// planting.
class NpcSystems final : public Feature {
 public:
  explicit NpcSystems(Contexts& contexts);
};
