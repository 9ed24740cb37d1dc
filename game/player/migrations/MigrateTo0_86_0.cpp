/*
 * Rebuilds a player's progress for the world map from the player level and the configured xp, then
 * stores the map and, if it was read, the main world. The meta record is changed in memory only,
 * while the other two are saved here. Buildings and unlocked features come from one table, so they
 * always match. Camp progression is derived only for a world that holds building-unlock data.
 */
#include "game/player/migrations/MigrateTo0_86_0.h"

#include <optional>
#include <string>

#include "ecs/Contexts.h"
#include "framework/utils/Guid.h"
#include "framework/utils/Json.h"
#include "game/player/FeatureRecord.h"
#include "game/player/migrations/MigrateExtensions.h"
#include "game/player/migrations/StoredComponents.h"
#include "generated/ConfigContext.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/unlocks/unlocks.ecs.h"
#include "generated/game/map/map_buildings/map_buildings.ecs.h"
#include "generated/game/map/map_progression/map_progression.ecs.h"
#include "platform/engine/Engine.h"
#include "save/GameSaveData.h"
#include "save/SaveService.h"

namespace {

constexpr const char* kMainWorld = "dv_world_main";

// A component is stored as text inside its entity's object, so the fields are dumped to a string
// instead of being nested as JSON.
Json ComponentText(const Json& fields) { return fields.dump(); }

}  // namespace

const std::vector<MigrateTo0_86_0::BuildingFeature> MigrateTo0_86_0::BuildingFeatures = {
    {"dv_map_building_outfitter", 8, "Equipment"},  {"dv_map_building_shop", 9, "Shop"},
    {"dv_map_building_recycling", 10, "SodaEvent"}, {"dv_map_building_daily_login", 11, "DailyLogin"},
    {"dv_map_building_pet_shop", 13, "Pet"},        {"dv_map_building_golden_bush", 15, "GoldenBush"},
    {"dv_map_building_sea_crate", 20, "SeaCrate"},  {"dv_map_building_stables", 23, "Mount"},
    {"dv_map_building_dungeon", 28, "Dungeon"},     {"dv_map_building_mayor", 30, "SeasonPass"},
    {"dv_map_building_events", 30, "Event"},        {"dv_map_building_fortunewheel", 32, "WheelOfFortune"},
};

void MigrateTo0_86_0::Migrate(MetaSaveData& record, const MigrationServices& services) {
  std::optional<BoardSaveData> world;
  std::optional<MapSaveData> map;
  if (services.save != nullptr) {
    // A record that does not read, or has no version a later migration
    // could go by, is kept aside, and the step goes on without it.
    if (SaveService::Persists(kMainWorld))
      world = FeatureRecord::LoadVersioned<BoardSaveData>(*services.save, kMainWorld);
    map = FeatureRecord::LoadVersioned<MapSaveData>(*services.save, SaveService::kMapKey);
  }
  MigrateXp(record);
  if (world && !world->buildingUnlocking.is_null()) MigrateCampProgression(record);
  // A player without a readable map record starts from an empty one, since the buildings are
  // generated from the level anyway.
  if (!map) map.emplace();
  MigrateBuildings(record, *map);
  const std::string& version = engine::Engine::Current().application().version;
  // Without a save service the meta record keeps its changes, but the generated map buildings are
  // not stored.
  if (services.save == nullptr) return;
  // Stamped so that the next versioned load finds a version to go by, even on a map created just
  // above.
  map->appVersion = version;
  services.save->Set(SaveService::kMapKey, *map, true);
  if (world) {
    world->activeOrders = Json::array();
    world->appVersion = version;
    services.save->Set(kMainWorld, *world, true);
  }
}

// Searches from the end and zeroes the first xp currency that reads, then stops. An xp entry whose
// Currency component does not read is passed over and the search goes on.
void MigrateTo0_86_0::MigrateXp(MetaSaveData& record) {
  if (!record.currencies.is_array()) return;
  for (auto it = record.currencies.rbegin(); it != record.currencies.rend(); ++it) {
    if (StoredComponents::ReadId(*it, "UniqueId") != "xp") continue;
    std::optional<CurrencyComponent> currency = StoredComponents::Read<CurrencyComponent>(*it, "Currency");
    if (!currency) continue;
    currency->amount = 0;
    StoredComponents::StoreBack(*it, "Currency", *currency);
    return;
  }
}

void MigrateTo0_86_0::MigrateCampProgression(MetaSaveData& record) {
  const double accumulated = MigrateExtensions::AccumulatedXp(record.playerLevel);
  ConfigContext& config = Contexts::sharedInstance().config();
  const std::vector<MapProgressionConfigComponent_Data> none;
  const auto& levels = config.hasMapProgressionConfig() ? config.mapProgressionConfig().levels : none;
  double passed = 0;
  size_t index = 0;
  for (; index < levels.size(); ++index) {
    // Xp equal to a requirement completes that level. With requirements 100, 200 and 300 and 350
    // xp, two levels pass and the loop stops at index 2.
    if (accumulated < passed + levels[index].requirement) break;
    passed += levels[index].requirement;
  }
  MapProgressionComponent progression;
  // Points at the last completed level: 1 in that example, with 50 xp left over. With 60 xp
  // nothing is complete, giving -1 and 60. Past the last level the surplus is kept as progression.
  progression.currentIndex = static_cast<int32_t>(index) - 1;
  progression.progression = accumulated - passed;
  record.mapProgression = Json::object({{"MapProgression", ComponentText(JsonWrite(progression))}});
}

void MigrateTo0_86_0::MigrateBuildings(MetaSaveData& record, MapSaveData& map) {
  MetaFeatureUnlockComponent unlock;
  Json buildings = Json::array();
  for (const BuildingFeature& row : BuildingFeatures) {
    // A building counts from its own level on: level 10 gets the outfitter, shop and recycling
    // rows, and level 7 gets none.
    if (row.UnlockLevel > record.playerLevel) continue;
    unlock.unlockedFeatures.push_back(row.FeatureId);
    UniqueIdComponent uniqueId;
    // Each building is a new entity with its own id; the config id ties it to its definition.
    uniqueId.id = NewGuid();
    ConfigIdComponent configId;
    configId.id = row.BuildingId;
    buildings.push_back(Json::object({{"UniqueId", ComponentText(JsonWrite(uniqueId))},
                                      {"ConfigId", ComponentText(JsonWrite(configId))},
                                      {"MapBuildingBuilt", ComponentText(JsonWrite(MapBuildingBuiltComponent{}))}}));
  }
  // Both lists replace what was stored instead of merging, so a repeated run adds no duplicates,
  // though the building ids change.
  record.featureUnlock = Json::object({{"MetaFeatureUnlock", ComponentText(JsonWrite(unlock))}});
  map.buildings = std::move(buildings);
}
