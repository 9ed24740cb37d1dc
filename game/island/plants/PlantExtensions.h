#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ConfigEntity;
class MetaEntity;

// The rules of plant kinds: which kind spawns, what an upgrade costs, how far
// kinds level, what a harvest yields and how fast plants come.
namespace PlantExtensions {

// A random unlocked kind, weighted by its spawn chance; empty when no kind
// is unlocked.
std::string GetRandomPlant();
// The ids of the plant kinds the player has unlocked, in creation order.
std::vector<std::string> GetUnlockedPlants();
bool IsTarget(const std::string& veggieTag, const std::vector<std::string>& veggieTagList);
// The price of the kind's next level; the largest double past its last.
double GetPlantUpgradePrice(const std::string& id);
int32_t GetPlantCurrentMaxLevel();
int32_t GetPlantTotalMaxLevel();
bool IsMaxedOut(const std::string& id);
bool IsFullyMaxedOut(bool isPlotMaxedOut);
// Units one harvest of a plant of this kind yields at the kind's level.
int32_t GetHarvestAmount(const MetaEntity& plantMetaEntity);
// Harvests a plant of this kind takes at `level` (its health).
int32_t GetHarvestTimes(const ConfigEntity& plantConfig, int32_t level);
// Seconds per spawned plant: the hero's SPAWN_TIME, final or base.
float GetPlantSpawnTime(bool ignoreBuffs);
// The plant limit of the board: the hero's BOARD_LIMIT, whole plants.
int32_t GetBoardLimit();

}  // namespace PlantExtensions
