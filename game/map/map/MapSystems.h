#pragma once

#include "ecs/Feature.h"

class Contexts;

// The world map's systems, in their order: the map state, islands and their
// levels, the bazaar, the diamond chest, the areas and the buildings.
class MapSystems final : public Feature {
 public:
  explicit MapSystems(Contexts& contexts);
};
