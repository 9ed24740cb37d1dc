#pragma once

#include <string>
#include <vector>

#include "framework/script/VelkScriptProperty.h"
#include "game/world/level/AbstractWorldGoalVSF.h"

// "CollectMaterialWorldGoal": met once the warehouse holds `materialAmount`
// of `materialIds` together.
class CollectMaterialWorldGoalVSF final : public AbstractWorldGoalVSF {
 public:
  std::vector<std::string> materialIds;
  VelkScriptProperty<int32_t> materialAmount;

 protected:
  void CreateGoal(FunctionData& functionData, GameEntity* entity) const override;
  void DescribeFields(ScriptFields& fields) override;
};

// "TimedWorldGoal": met once the world has been played for more than
// `duration` seconds. A preview learns the limit from "time_limit".
class TimedWorldGoalVSF final : public AbstractWorldGoalVSF {
 public:
  static constexpr const char* kTimeLimit = "time_limit";

  VelkScriptProperty<float> duration;

 protected:
  void CreateGoal(FunctionData& functionData, GameEntity* entity) const override;
  void DescribeFields(ScriptFields& fields) override;
};
