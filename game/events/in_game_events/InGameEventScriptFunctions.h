#pragma once

#include <string>

#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/VelkScriptProperty.h"
#include "game/world/level/VelkScriptDynamicValue.h"

class MetaEntity;

// "GetBuildingUnlockLevel": the building-unlock step reached (1 before any);
// a listener fires at every change of it.
class GetBuildingUnlockLevelVSF final : public VelkScriptDynamicValue {
 public:
  ScriptValue Execute(FunctionData* functionData) const override;
  void AddListener(MetaEntity& listener) const override;
};

// "EnterWorld": asks for the level world `worldId`, without a transition
// screen, and returns the new state's entity; nothing while a state change
// is pending. The world is not an event's world.
class EnterWorldVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<std::string> worldId;

  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};
