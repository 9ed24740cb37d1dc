#pragma once

#include "ecs/Feature.h"

class Contexts;

// Premium land on the main island: its offer, its spawners and the extra
// plant space it gives.
class PremiumLandSystems final : public Feature {
 public:
  explicit PremiumLandSystems(Contexts& contexts);
};
