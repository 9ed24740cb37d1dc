#include "game/map/map_progression/MapProgressionExtensions.h"

#include "generated/ConfigContext.h"
#include "generated/MetaContext.h"

MapProgressionComponent MapProgressionExtensions::Current(MetaContext& meta) {
  if (!meta.hasMapProgression()) return MapProgressionComponent{};
  return meta.mapProgression();
}

const MapProgressionConfigComponent_Data* MapProgressionExtensions::Level(ConfigContext& config, int32_t index) {
  if (!config.hasMapProgressionConfig() || index < 0) return nullptr;
  const auto& levels = config.mapProgressionConfig().levels;
  if (static_cast<size_t>(index) >= levels.size()) return nullptr;
  return &levels[static_cast<size_t>(index)];
}
