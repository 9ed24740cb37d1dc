#pragma once

#include <cstdint>
#include <string>

#include "framework/script/VelkScriptProperty.h"
#include "game/world/triggers/TriggerVelkScriptFunction.h"

// "OnPlayerLevelTrigger": fires once the player reaches `level`.
class OnPlayerLevelTriggerVSF final : public TriggerVelkScriptFunction {
 public:
  VelkScriptProperty<int32_t> level;

 protected:
  MetaEntity* CreateTrigger(FunctionData* functionData) const override;
  void DescribeFields(ScriptFields& fields) override;
};

// "OnItemsTrigger": fires once the player owns an item of `type`.
class OnItemsTriggerVSF final : public TriggerVelkScriptFunction {
 public:
  VelkScriptProperty<std::string> type;

 protected:
  MetaEntity* CreateTrigger(FunctionData* functionData) const override;
  void DescribeFields(ScriptFields& fields) override;
};

// "OnProductPurchasedTrigger": fires once the shop product `id` was bought.
class OnProductPurchasedTriggerVSF final : public TriggerVelkScriptFunction {
 public:
  VelkScriptProperty<std::string> id;

 protected:
  MetaEntity* CreateTrigger(FunctionData* functionData) const override;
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
