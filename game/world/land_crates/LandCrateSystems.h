#pragma once

#include "ecs/Feature.h"

class Contexts;

// Crates on the main board that pay out their content for an advert.
class LandCrateSystems final : public Feature {
 public:
  explicit LandCrateSystems(Contexts& contexts);
};
