/*
 * Declares the script function whose one field, the camp level, is read when the trigger entity is
 * made, not when it fires.
 */
#pragma once

#include <cstdint>

#include "framework/script/VelkScriptProperty.h"
#include "game/world/triggers/TriggerVelkScriptFunction.h"

// "OnCampUnlocked": fires once the map progression reaches `campLevel`.
class OnCampUnlockedTriggerVSF final : public TriggerVelkScriptFunction {
 public:
  VelkScriptProperty<int32_t> campLevel;

 protected:
  MetaEntity* CreateTrigger(FunctionData* functionData) const override;
  void DescribeFields(ScriptFields& fields) override;
};
