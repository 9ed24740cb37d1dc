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

// What a paid step on a building came to.
enum class PurchaseResult { Done, NotAffordable, Refused };

// The building's configuration; null for an entity without one.
const MapBuildingConfigComponent* GetConfig(const GameEntity& building);
// (currency, amount) to finish the construction now: the time left (the
// whole duration before it starts) as a share of `buildSkipCost`, rounded
// half to even; (empty, -1) when the building cannot be skipped.
std::pair<std::string, double> GetBuildSkipCost(const GameEntity& building);
// Pays the skip of a running construction and ends it: its countdown reaches
// 0 and the construction-time system finishes it in its next run. Refused
// for a building not under construction or one that cannot be skipped;
// NotAffordable spends nothing.
PurchaseResult SpeedUp(Contexts& contexts, GameEntity& building);
// Whether BuildInstantly would go through now, spending nothing: Done when
// both prices are there, else its own answer.
PurchaseResult CanBuildInstantly(Contexts& contexts, const GameEntity& building);
// Builds a building that waits for its turn at once: its build cost and its
// whole skip cost are both checked before either is spent. Refused for a
// building that is not ready to build, below the player's level, or cannot
// be skipped.
PurchaseResult BuildInstantly(Contexts& contexts, GameEntity& building);
// Tells the tutorial and the analytics that a construction started.
void ReportConstructionStarted(const std::string& configId);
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
