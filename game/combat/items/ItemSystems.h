#pragma once

#include "ecs/Feature.h"

class Contexts;

// The item systems of a level: equip requests, then the hero's stats and the
// items' effects, their timers and the harvest effects. The other requests
// (presets, unequipping, upgrades, merges, salvage) are not here yet.
class ItemSystems final : public Feature {
 public:
  explicit ItemSystems(Contexts& contexts);
};
