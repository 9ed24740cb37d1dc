#pragma once

#include "framework/script/AbstractVelkScriptFunction.h"

class FunctionData;

// A skill function: it does nothing when run as a call, but applies its
// part of a skill level when the level is gained (`Added`) and takes it back
// when the level is lost (`Removed`). Both read "skill_id", "skill_level"
// and "unit" from the call record.
class DungeonSkillVSF : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData*) const override { return ScriptValue(); }
  virtual void Added(FunctionData*) const {}
  virtual void Removed(FunctionData*) const {}
};
