#pragma once

#include "ecs/Feature.h"

class Contexts;

// The item systems of a level, in the order their requests build on one
// another: presets, unequipping, equipping, automatic and asked-for
// upgrades, merges and salvage; then the items' stats and effects, rebuilt
// after every item change of the frame, their timers and the harvest effects.
class ItemSystems final : public Feature {
 public:
  explicit ItemSystems(Contexts& contexts);
};
