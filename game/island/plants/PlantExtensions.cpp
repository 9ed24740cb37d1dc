/*
 * Answers questions about plant kinds by joining a kind's state in the meta context, such as its
 * level or lock, with its configured rows, and reads spawn time and board limit from the hero's
 * stats. It keeps no state: a call reads the contexts afresh. Per-level rows go through AtLevel,
 * which clamps the level, except for upgrade prices, where a level past the rows has no price.
 * Level caps come from the current world's building rows if they apply, else from the map rows,
 * and the maxed-out checks build on those caps.
 */
#include "game/island/plants/PlantExtensions.h"

#include <algorithm>
#include <limits>

#include "core/config/ConfigManager.h"
#include "core/stats/HeroStatTypes.h"
#include "core/stats/UnitStatExtensions.h"
#include "ecs/Contexts.h"
#include "framework/utils/CheckedCast.h"
#include "framework/utils/DictionaryExtensions.h"
#include "framework/utils/OrderedMap.h"
#include "game/island/building_unlocks/BuildingUnlockExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/core/stats/stats.ecs.h"
#include "generated/game/island/building_unlocks/building_unlocks.ecs.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "generated/game/map/map_progression/map_progression.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/entities/Group.h"

namespace {

// A kind that has no level component yet counts as level 1, the first row of its arrays.
int32_t LevelOf(const MetaEntity& meta) { return meta.hasLevel() ? meta.level().value : 1; }

// The row for `level` of a per-level array, rows counted from 1 and kept in
// range, so a level past the configured rows reads the last one.
template <class T>
T AtLevel(const std::vector<T>& rows, int32_t level, T none) {
  // Has to come before the clamp: an empty array would give an upper bound of 0 under a lower
  // bound of 1, which std::clamp does not allow.
  if (rows.empty()) return none;
  const auto last = static_cast<int64_t>(rows.size());
  // With three rows, level 0 reads index 0, level 2 reads index 1 and level 7 reads index 2.
  return rows[static_cast<size_t>(std::clamp<int64_t>(level, 1, last) - 1)];
}

// The current world's building-unlock rows, when the world has them.
const std::vector<BuildingUnlockConfigComponent_Data>* BuildingRows() {
  const BuildingUnlockConfigComponent* config = BuildingUnlockExtensions::GetCurrentBuildingConfig();
  if (config == nullptr) return nullptr;
  const auto& rows = config->unlocks;
  return rows.empty() ? nullptr : &rows;
}

// Gives null instead of an empty list, as BuildingRows does, so callers can use back() after a
// null check alone.
const std::vector<MapProgressionConfigComponent_Data>* MapRows() {
  ConfigContext& config = Contexts::sharedInstance().config();
  if (!config.hasMapProgressionConfig() || config.mapProgressionConfig().levels.empty()) return nullptr;
  return &config.mapProgressionConfig().levels;
}

}  // namespace

namespace PlantExtensions {

std::string GetRandomPlant() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  OrderedMap<std::string, float> weights;
  const auto& unlocked = meta.GetGroup(MetaMatcher::AllOf(MetaMatcher::Plant()).NoneOf(MetaMatcher::Locked()));
  for (MetaEntity* kind : unlocked.GetEntities<MetaEntity>()) {
    if (!kind->hasUniqueId()) continue;
    ConfigEntity* config = ConfigManager::GetConfig(kind->uniqueId().id);
    if (config != nullptr && config->hasPlantConfig()) weights[kind->uniqueId().id] = config->plantConfig().spawnChance;
  }
  return DictionaryExtensions::GetWeightedRandom(weights);
}

std::vector<std::string> GetUnlockedPlants() {
  std::vector<std::string> ids;
  // The matcher demands an id, so the loop reads it without the check that GetRandomPlant makes.
  const auto& plants = Contexts::sharedInstance().meta().GetGroup(
      MetaMatcher::AllOf(MetaMatcher::Plant(), MetaMatcher::UniqueId()).NoneOf(MetaMatcher::Locked()));
  for (MetaEntity* plant : plants.GetEntities<MetaEntity>()) ids.push_back(plant->uniqueId().id);
  return ids;
}

bool IsTarget(const std::string& veggieTag, const std::vector<std::string>& veggieTagList) {
  return std::find(veggieTagList.begin(), veggieTagList.end(), veggieTag) != veggieTagList.end();
}

double GetPlantUpgradePrice(const std::string& id) {
  MetaEntity* meta = ConfigManager::GetMetaEntity(id);
  ConfigEntity* config = ConfigManager::GetConfig(id);
  // An unknown kind gets the same price as one past its last row, so callers need no separate
  // error case.
  if (meta == nullptr || config == nullptr || !config->hasPlantConfig()) return std::numeric_limits<double>::max();
  const auto& costs = config->plantConfig().upgradeCosts;
  const int32_t level = LevelOf(*meta);
  if (level < 1 || static_cast<size_t>(level - 1) >= costs.size()) return std::numeric_limits<double>::max();
  // A row holds the price of leaving its level: with costs 10 and 25, level 1 pays 10, level 2
  // pays 25, and level 3 has no row and was turned away above.
  return costs[static_cast<size_t>(level - 1)];
}

int32_t GetPlantCurrentMaxLevel() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  if (meta.hasBuildingUnlockProgression()) {
    if (const auto* rows = BuildingRows()) {
      const BuildingUnlockConfigComponent_Data none{};
      // This index is used as a row number counted from 1, so nothing is added: index 2 reads the
      // second row, and index 0 is clamped to the first.
      return AtLevel(*rows, meta.buildingUnlockProgression().currentIndex, none).maxPlantLevel;
    }
  }
  const auto* rows = MapRows();
  if (rows == nullptr) return 0;
  const int32_t index = meta.hasMapProgression() ? meta.mapProgression().currentIndex : 0;
  // The map index counts from 0, hence the 1 added: index 0 reads the first row and index 2 the
  // third.
  return AtLevel(*rows, index + 1, MapProgressionConfigComponent_Data{}).maxPlantLevel;
}

int32_t GetPlantTotalMaxLevel() {
  // Picks its table by the same test as GetPlantCurrentMaxLevel, so the two caps come from one
  // table and can be compared.
  if (Contexts::sharedInstance().meta().hasBuildingUnlockProgression()) {
    if (const auto* rows = BuildingRows()) return rows->back().maxPlantLevel;
  }
  const auto* rows = MapRows();
  return rows != nullptr ? rows->back().maxPlantLevel : 0;
}

// Measures against the current cap, which may still rise. An unknown kind is not maxed out; with
// no rows at all the cap is 0, which level 1 already meets.
bool IsMaxedOut(const std::string& id) {
  MetaEntity* meta = ConfigManager::GetMetaEntity(id);
  return meta != nullptr && LevelOf(*meta) >= GetPlantCurrentMaxLevel();
}

bool IsFullyMaxedOut(bool isPlotMaxedOut) {
  // The caller says whether the kind is at the current cap, and this adds whether that cap can
  // still rise: with a cap of 10 out of 30 the answer is false, with 30 out of 30 it follows the
  // argument.
  return isPlotMaxedOut && GetPlantCurrentMaxLevel() >= GetPlantTotalMaxLevel();
}

int32_t GetHarvestAmount(const MetaEntity& plantMetaEntity) {
  if (!plantMetaEntity.hasUniqueId()) return 0;
  ConfigEntity* config = ConfigManager::GetConfig(plantMetaEntity.uniqueId().id);
  if (config == nullptr || !config->hasPlantConfig()) return 0;
  return AtLevel(config->plantConfig().harvestYields, LevelOf(plantMetaEntity), 0);
}

int32_t GetHarvestTimes(const ConfigEntity& plantConfig, int32_t level) {
  // A kind without harvest counts still takes one harvest, never none.
  if (!plantConfig.hasPlantConfig()) return 1;
  return AtLevel(plantConfig.plantConfig().harvestTimes, level, 1);
}

// Returns 0 when the hero or its stats are missing, so a caller that divides by the time has to
// rule that out.
float GetPlantSpawnTime(bool ignoreBuffs) {
  MetaEntity* hero = Contexts::sharedInstance().meta().heroStatsEntity();
  if (hero == nullptr || !hero->hasUnitStats()) return 0;
  const UnitStatsComponent& stats = hero->unitStats();
  return static_cast<float>(ignoreBuffs ? UnitStatExtensions::GetStatBaseValue(stats, HeroStatTypes::SPAWN_TIME)
                                        : UnitStatExtensions::GetStatFinalValue(stats, HeroStatTypes::SPAWN_TIME));
}

int32_t GetBoardLimit() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  MetaEntity* hero = meta.heroStatsEntity();
  if (hero == nullptr || !hero->hasUnitStats()) return 0;
  const UnitStatsComponent& stats = hero->unitStats();
  // While items are disabled the base value counts, leaving out whatever the final value adds.
  // Here the context decides, whereas GetPlantSpawnTime leaves the choice to its caller.
  const double limit = meta.isDisableItems() ? UnitStatExtensions::GetStatBaseValue(stats, HeroStatTypes::BOARD_LIMIT)
                                             : UnitStatExtensions::GetStatFinalValue(stats, HeroStatTypes::BOARD_LIMIT);
  return CheckedCast<int32_t>(limit);
}

}  // namespace PlantExtensions
