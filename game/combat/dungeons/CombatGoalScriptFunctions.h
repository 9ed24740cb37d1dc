#pragma once

#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/VelkScriptProperty.h"
#include "game/world/level/AbstractWorldGoalVSF.h"

// "CombatWorldGoal": the goal is met when the run is won (`playerAlive`
// true) or lost (false).
class CombatWorldGoalVSF final : public AbstractWorldGoalVSF {
 public:
  VelkScriptProperty<bool> playerAlive;

 protected:
  void CreateGoal(FunctionData& functionData, GameEntity* entity) const override;
  void DescribeFields(ScriptFields& fields) override;
};

// "CombatWorldCompleted": ends the run. A win pays the level's rewards,
// calls the drops home, clears the enemies and moves the player a level on;
// either way the return is recorded and the result popup follows once the
// drops are in.
class CombatWorldCompletedVSF final : public AbstractVelkScriptFunction {
 public:
  static constexpr const char* kRewardSource = "dungeon_complete";
  static constexpr const char* kTicket = "dungeon_ticket";
  static constexpr float kResultDelay = 1;
  static constexpr const char* kCompletedPopup = "dungeon_completed_popup";
  static constexpr const char* kFailedPopup = "dungeon_failed_popup";

  VelkScriptProperty<bool> won;
  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};
