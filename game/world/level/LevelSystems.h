#pragma once

#include "ecs/Feature.h"

class Contexts;

// The systems of a level, in their fixed order. Those of features not built
// yet join as their features land.
class LevelSystems final : public Feature {
 public:
  explicit LevelSystems(Contexts& contexts);
};
