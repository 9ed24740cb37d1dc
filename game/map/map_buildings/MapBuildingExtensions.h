#pragma once

#include <string>
#include <utility>

class ConfigEntity;
class Contexts;
class GameEntity;
struct MapBuildingConfigComponent;

// The map buildings' shared rules: what they cost to skip, which ones the
// map's progress opens, and the facts the player statistics keep of them
// for the badges shown away from the map.
namespace MapBuildingExtensions {

// The building's configuration; null for an entity without one.
const MapBuildingConfigComponent* GetConfig(const GameEntity& building);
// (currency, amount) to finish the construction now: the time left (the
// whole duration before it starts) as a share of `buildSkipCost`, rounded
// half to even; (empty, -1) when the building cannot be skipped.
std::pair<std::string, double> GetBuildSkipCost(const GameEntity& building);
// Whether an unlocked map area (levels 0 up to the current index) lists
// the building's configuration id.
bool IsUnlockedByProgression(Contexts& contexts, const std::string& configId);
// Rewrites the statistics' built and in-progress lists from the map's
// buildings; nothing while the map holds no building.
void UpdateBuildingsMetaData(Contexts& contexts);
void UpdateBuildingsMetaData();
// A construction has finished, or nothing runs and a building could be
// started at the player's level.
bool HasBuildingReadyOrUnlocked(Contexts& contexts);
bool HasBuildingReadyOrUnlocked();
// Something runs while another building waits for its turn.
bool HasBuildingReadyToBuildButCant(Contexts& contexts);
bool HasBuildingReadyToBuildButCant();

}  // namespace MapBuildingExtensions
