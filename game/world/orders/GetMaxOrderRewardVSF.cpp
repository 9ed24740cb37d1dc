/*
 * Answers a script call from the main world's configuration and the player's level, keeping
 * nothing between calls; a missing main world throws instead of yielding a number.
 */
#include "game/world/orders/GetMaxOrderRewardVSF.h"

#include <cmath>
#include <stdexcept>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/script/ScriptFields.h"
#include "game/world/level/LevelConstants.h"
#include "game/world/level/WorldExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "generated/game/world/orders/orders.ecs.h"

ScriptValue GetMaxOrderRewardVSF::Execute(FunctionData* data) const {
  const ConfigEntity* world = ConfigManager::GetConfig(LevelConstants::kMainWorld);
  if (world == nullptr || !world->hasWorldConfig())
    throw std::out_of_range(std::string("GetMaxOrderReward: no world ") + LevelConstants::kMainWorld);
  const OrderLevelData row = WorldExtensions::GetOrderLevelData(world->worldConfig(), nullptr);
  const MetaContext& meta = Contexts::sharedInstance().meta();
  // Before the player has a level, level 1 counts, so the product below is not wiped out by a 0.
  const int32_t level = meta.hasPlayerLevel() ? meta.playerLevel().currentLevel : 1;
  // With orderMaxReq 5, orderMaxType 3 and level 4 this is 60; a multiplier of 0.33 then gives
  // 19.8, returned as 19.
  const int32_t most = row.orderMaxReq * row.orderMaxType * level;
  return ScriptValue(std::floor(multiplier.GetValue(data) * most));
}

void GetMaxOrderRewardVSF::DescribeFields(ScriptFields& fields) { fields.Add("multiplier", multiplier); }
