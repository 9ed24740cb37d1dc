#pragma once

#include "ecs/Feature.h"

class Contexts;

// Fire spreads first, then skills are taken and run.
class DungeonSkillSystems final : public Feature {
 public:
  explicit DungeonSkillSystems(Contexts& contexts);
};
