#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/VelkScriptProperty.h"
#include "framework/utils/OrderedMap.h"
#include "game/world/level/AbstractWorldGoalVSF.h"

// "IslandLevelGoal": the island level's goal, won once every building of the
// world is unlocked.
class IslandLevelGoalVSF final : public AbstractWorldGoalVSF {
 protected:
  void CreateGoal(FunctionData& functionData, GameEntity* entity) const override;
};

// "IslandLevelCompleted": draws `freeRewardAmount` free and
// `paidRewardAmount` paid choices from the world's pools, each id once, and
// queues the completed banner (not for a level completed from the map) and
// the rewards popup on "IslandLevel".
class IslandLevelCompletedVSF final : public AbstractVelkScriptFunction {
 public:
  static constexpr const char* kQueue = "IslandLevel";

  VelkScriptProperty<int32_t> freeRewardAmount;
  VelkScriptProperty<int32_t> paidRewardAmount;

  ScriptValue Execute(FunctionData* functionData) const override;
  // Up to `count` ids of the pool by weight, each at most once.
  static std::vector<std::string> DrawRewards(OrderedMap<std::string, float> pool, int32_t count);

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "GetWorkerAmountByProgression": the step of `amounts` the collect goal's
// progress has reached; the last one without a goal or when collecting at
// once.
class GetWorkerAmountByProgressionVSF final : public AbstractVelkScriptFunction {
 public:
  std::vector<int32_t> amounts;

  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};
