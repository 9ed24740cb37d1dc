#pragma once

#include "ecs/Feature.h"

class Contexts;

// The shop's systems, in their fixed order: products made and armed,
// triggers, lifetimes and refreshes, currency purchases, free and advert
// refills, repeating offers. The daily shop and daily offers take their
// places after the purchases when they come.
class ShopSystems final : public Feature {
 public:
  explicit ShopSystems(Contexts& contexts);
};
