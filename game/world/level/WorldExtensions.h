#pragma once

#include <memory>
#include <string>

class ConfigContext;
class ConfigEntity;
class FunctionData;
class GameContext;
class GameEntity;
struct BoardLevelData;
struct OrderLevelData;
struct WorldConfigComponent;

// The configuration of the world being played, its currency and the values
// its scripts give.
namespace WorldExtensions {

// The configuration entity of the loaded world; null without a world or
// without such an entity.
ConfigEntity* GetCurrentWorldConfig(ConfigContext& config);
// Its world configuration; null as above or when the entity has none.
const WorldConfigComponent* GetCurrentWorld();
// The loaded world's currency; "gold" when no world is loaded.
std::string GetWorldCurrency();

// The board row of the world's board script. Throws when the script gives
// no board row.
BoardLevelData GetBoardLevelData(const WorldConfigComponent& world, FunctionData* data);
// The order row of the world's order script. Throws when it gives none.
OrderLevelData GetOrderLevelData(const WorldConfigComponent& world, FunctionData* data);

// Requests the main world's level state behind the screen `transitionPrefab`;
// the new state entity, for callers that add more to it.
GameEntity* ReturnToMainWorld(GameContext& game, const std::string& transitionPrefab);

}  // namespace WorldExtensions
