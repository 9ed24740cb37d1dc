#pragma once

#include "framework/script/AbstractVelkScriptFunction.h"

class MetaEntity;

// The base of trigger script functions: running one makes a meta trigger
// entity, which its trigger system flags Triggered when the condition holds.
// The caller keeps the returned entity and reacts to the flag.
class TriggerVelkScriptFunction : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData* functionData) const final;

 protected:
  virtual MetaEntity* CreateTrigger(FunctionData* functionData) const = 0;
};
