#pragma once

#include "ecs/Feature.h"

class Contexts;

// The shop's systems, in their fixed order: products made and armed,
// triggers, lifetimes and refreshes, currency purchases, the daily shop and
// the daily store offers, free and advert refills, repeating offers.
class ShopSystems final : public Feature {
 public:
  explicit ShopSystems(Contexts& contexts);
};
