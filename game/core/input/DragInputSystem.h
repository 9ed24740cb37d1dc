#pragma once

#include "ecs/Feature.h"

class Contexts;

// Holds its place in the main loop; its systems come with its feature.
class DragInputSystem final : public Feature {
 public:
  explicit DragInputSystem(Contexts&) {}
};
