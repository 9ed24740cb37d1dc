#pragma once

#include <string>
#include <vector>

#include "game/player/migrations/MigrationServices.h"

struct BoardSaveData;
struct MapSaveData;
struct MetaSaveData;

// The move of the camp's buildings onto the world map: the map buildings a
// player of the record's level has, the features they unlock, and the map
// progression the player's xp reaches.
class MigrateTo0_86_0 {
 public:
  struct BuildingFeature {
    std::string BuildingId;
    int UnlockLevel;
    std::string FeatureId;
  };
  static const std::vector<BuildingFeature> BuildingFeatures;

  // Writes "map_data" and, when it is stored, "dv_world_main" at once.
  static void Migrate(MetaSaveData& record, const MigrationServices& services);

  static void MigrateXp(MetaSaveData& record);
  static void MigrateCampProgression(MetaSaveData& record);
  static void MigrateBuildings(MetaSaveData& record, MapSaveData& map);
};
