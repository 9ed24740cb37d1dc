#pragma once

#include "ecs/Feature.h"

class Contexts;

// The systems of a level, in their fixed order: a reactive system sees in
// the same frame what the systems before it changed.
class LevelSystems final : public Feature {
 public:
  explicit LevelSystems(Contexts& contexts);
};
