#pragma once

#include "ecs/Feature.h"

class Contexts;

// The systems of a level, in their fixed order: a reactive system sees in
// the same frame what the systems before it changed. Those of features not
// built yet hold their places empty (PendingLevelSystems.h).
class LevelSystems final : public Feature {
 public:
  explicit LevelSystems(Contexts& contexts);
};
