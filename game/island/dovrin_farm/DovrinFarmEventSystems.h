#pragma once

#include "ecs/Feature.h"

class Contexts;

// The farm world's swipe harvest.
class DovrinFarmEventSystems final : public Feature {
 public:
  explicit DovrinFarmEventSystems(Contexts& contexts);
};
