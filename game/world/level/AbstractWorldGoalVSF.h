#pragma once

#include "framework/script/AbstractVelkScriptFunction.h"

class FunctionData;
class GameEntity;

// The base of the script functions that decide a world goal's kind. Level
// entry calls the goal's script with the goal entity under "entity"; a
// preview calls it in a sandbox, with no entity.
class AbstractWorldGoalVSF : public AbstractVelkScriptFunction {
 public:
  // Always null; the goal's kind is given to the entity.
  ScriptValue Execute(FunctionData* functionData) const final;

 protected:
  // `entity` is null only in a sandbox call.
  virtual void CreateGoal(FunctionData& functionData, GameEntity* entity) const = 0;
};
