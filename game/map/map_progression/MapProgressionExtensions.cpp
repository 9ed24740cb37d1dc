/*
 * Reads the camp progression and its level table without failing when either is absent, and bounds
 * the saved values on load.
 */
#include "game/map/map_progression/MapProgressionExtensions.h"

#include <cstdint>
#include <limits>

#include "generated/ConfigContext.h"
#include "generated/MetaContext.h"
#include "save/LoadBounds.h"
#include "save/SaveService.h"

MapProgressionComponent MapProgressionExtensions::Current(MetaContext& meta) {
  if (!meta.hasMapProgression()) return MapProgressionComponent{};
  return meta.mapProgression();
}

// The result points into the configuration's own list, so it must not be kept past a change to
// that list.
const MapProgressionConfigComponent_Data* MapProgressionExtensions::Level(ConfigContext& config, int32_t index) {
  if (!config.hasMapProgressionConfig() || index < 0) return nullptr;
  const auto& levels = config.mapProgressionConfig().levels;
  if (static_cast<size_t>(index) >= levels.size()) return nullptr;
  return &levels[static_cast<size_t>(index)];
}

void MapProgressionExtensions::ClampOnLoad(MetaContext& meta) {
  if (!meta.hasMapProgression()) return;
  MapProgressionComponent& progress = meta.mapProgression();
  // The index has no bound from the level table here: 40 stays 40 with 12 levels, and Level then
  // returns null.
  constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
  LoadBounds::Within(SaveService::kMetaKey, "mapProgression.currentIndex", progress.currentIndex, 0, kMost);
  LoadBounds::Within(SaveService::kMetaKey, "mapProgression.progression", progress.progression, 0.0, kMost);
}
