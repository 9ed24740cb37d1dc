#pragma once

#include <cstdint>

#include "generated/game/map/map_progression/map_progression.ecs.h"

class ConfigContext;
class MetaContext;

// The player's camp levels on the map.
namespace MapProgressionExtensions {

// The player's progression; {0, 0} before any.
MapProgressionComponent Current(MetaContext& meta);
// The camp level at `index`, or null when the configuration has none.
const MapProgressionConfigComponent_Data* Level(ConfigContext& config, int32_t index);
// As the player's record loads: the index and the points never below 0, the
// points within the int32 the camp's views count in; a warning for each.
void ClampOnLoad(MetaContext& meta);

}  // namespace MapProgressionExtensions
