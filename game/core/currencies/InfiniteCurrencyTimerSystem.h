#pragma once

#include "ecs/Feature.h"

class Contexts;

// Holds its place in the main loop; its systems come with its feature.
class InfiniteCurrencyTimerSystem final : public Feature {
 public:
  explicit InfiniteCurrencyTimerSystem(Contexts&) {}
};
