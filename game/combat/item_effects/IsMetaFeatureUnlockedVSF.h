#pragma once

#include <string>

#include "framework/script/VelkScriptProperty.h"
#include "game/combat/item_effects/ConditionItemTriggerVelkScriptFunction.h"

// "IsMetaFeatureUnlocked": whether one of the fifteen features is unlocked;
// any other id is a configuration error.
class IsMetaFeatureUnlockedVSF final : public ConditionItemTriggerVelkScriptFunction {
 public:
  VelkScriptProperty<std::string> id;

 protected:
  bool IsConditionMet(FunctionData* functionData) const override;
  void DescribeFields(ScriptFields& fields) override;
};
