#pragma once

#include "ecs/Feature.h"

class Contexts;

// The item systems of a level: equip requests, then the items' effects. The
// other requests (presets, unequipping, upgrades, merges, salvage) and the
// effect systems of harvest and combat are not here yet.
class ItemSystems final : public Feature {
 public:
  explicit ItemSystems(Contexts& contexts);
};
