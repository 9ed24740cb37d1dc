#pragma once

#include <string>

#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/VelkScriptProperty.h"
#include "game/combat/item_effects/ConditionItemTriggerVelkScriptFunction.h"
#include "game/world/triggers/TriggerVelkScriptFunction.h"

// "UnlockMetaFeature": unlocks the feature and, with call data, records it
// under "feature" (a second unlock in one record overwrites it).
class UnlockMetaFeatureVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<std::string> feature;

  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "IsMetaFeatureUnlocked": whether one of the fifteen features is unlocked;
// any other id is a configuration error.
class IsMetaFeatureUnlockedVSF final : public ConditionItemTriggerVelkScriptFunction {
 public:
  VelkScriptProperty<std::string> id;

 protected:
  bool IsConditionMet(FunctionData* functionData) const override;
  void DescribeFields(ScriptFields& fields) override;
};

// "OnFeatureUnlockTrigger": a trigger that fires once the feature is
// unlocked.
class OnFeatureUnlockTriggerVSF final : public TriggerVelkScriptFunction {
 public:
  VelkScriptProperty<std::string> id;

 protected:
  MetaEntity* CreateTrigger(FunctionData* functionData) const override;
  void DescribeFields(ScriptFields& fields) override;
};
