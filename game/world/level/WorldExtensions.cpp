/*
 * Looks up the configuration of the loaded world and runs its board and order scripts. The lookups
 * go through the shared contexts from the world's id to the configuration entity and its world
 * component, and answer null where a step is missing. The script readers throw instead, since
 * their callers receive a row by value.
 */
#include "game/world/level/WorldExtensions.h"

#include <stdexcept>

#include "core/gamestates/GameStateContextExtensions.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/ScriptValue.h"
#include "game/world/level/LevelConstants.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/game/island/board/board.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "generated/game/world/orders/orders.ecs.h"

ConfigEntity* WorldExtensions::GetCurrentWorldConfig(ConfigContext& config) {
  GameContext& game = Contexts::sharedInstance().game();
  if (!game.hasWorld()) return nullptr;
  return ContextsExtensions::GetEntityWithUniqueId(config, game.world().id);
}

const WorldConfigComponent* WorldExtensions::GetCurrentWorld() {
  ConfigEntity* world = GetCurrentWorldConfig(Contexts::sharedInstance().config());
  return world != nullptr && world->hasWorldConfig() ? &world->worldConfig() : nullptr;
}

std::string WorldExtensions::GetWorldCurrency() {
  const WorldConfigComponent* world = GetCurrentWorld();
  // The fallback also covers a loaded world whose configuration entity or world component is
  // missing.
  return world != nullptr ? world->currency : "gold";
}

namespace {

template <class Row>
Row ReadRow(const std::shared_ptr<AbstractVelkScriptFunction>& script, FunctionData* data, const char* what) {
  if (script == nullptr) throw std::logic_error(std::string("The world has no ") + what + " script");
  const ScriptValue value = script->Execute(data);
  // Null is tested before the conversion; a null value and a null row pointer both end in the
  // throw below.
  auto row = value.IsNull() ? nullptr : value.As<std::shared_ptr<Row>>();
  if (row == nullptr) throw std::runtime_error(std::string("The world's ") + what + " script gave no row");
  // Returned as a copy, so a caller may change its row without touching the one the script gave.
  return *row;
}

}  // namespace

BoardLevelData WorldExtensions::GetBoardLevelData(const WorldConfigComponent& world, FunctionData* data) {
  return ReadRow<BoardLevelData>(world.boardFunc, data, "board");
}

OrderLevelData WorldExtensions::GetOrderLevelData(const WorldConfigComponent& world, FunctionData* data) {
  return ReadRow<OrderLevelData>(world.orderFunc, data, "order");
}

GameEntity* WorldExtensions::ReturnToMainWorld(GameContext& game, const std::string& transitionPrefab) {
  // The state entity comes from the transition call; the level flag and the world to load are then
  // added to it here.
  GameEntity* next = GameStateContextExtensions::ChangeGameStateWithTransition(game, transitionPrefab);
  next->isLevelGameState(true);
  next->AddLoadWorld(LevelConstants::kMainWorld);
  return next;
}
