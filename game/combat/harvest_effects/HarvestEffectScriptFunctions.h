#pragma once

#include <cstdint>

#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/VelkScriptProperty.h"

// The farming effects of items. Each call makes one effect entity and
// returns it, a preview's too; the item-effect system then tags it with its
// owner, and the harvest effect systems act while it is active.

// "DropExtraMaterialOnHarvest": `extraAmount` extra materials per harvested
// material, the fractions carried over.
class DropExtraMaterialOnHarvestVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<float> extraAmount;
  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "DropGoldOnHarvest": a harvest drops `goldAmount` gold with `chance`.
class DropGoldOnHarvestVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<float> chance;
  VelkScriptProperty<double> goldAmount;
  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "DropMaterials": every `cooldown` seconds (and the hero's
// DROP_MATERIALS_COOLDOWN) plants rain round the hero; the first rain waits
// a whole cooldown.
class DropMaterialsVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<int32_t> amount;
  VelkScriptProperty<double> cooldown;
  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "DropMaterialsGoldenBuff": while it runs, rained plants are golden seeds.
// Its arguments are read by nothing.
class DropMaterialsGoldenBuffVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<int32_t> amount;
  VelkScriptProperty<double> cooldown;
  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "SpeedMulOnCollectBlueprint": picking up a blueprint speeds the hero up by
// `mul` for `duration` seconds.
class SpeedMulOnCollectBlueprintVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<float> mul;
  VelkScriptProperty<float> duration;
  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "SpeedMulOnCollectEvent": the same for a collected butterfly.
class SpeedMulOnCollectEventVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<float> mul;
  VelkScriptProperty<float> duration;
  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};

// "SuperHarvest": every `cooldown` seconds (and the hero's
// SUPER_HARVEST_COOLDOWN) the hero harvests all round for half a second, its
// reach widened by SUPER_HARVEST_RANGE on the base `rangeAdd`.
class SuperHarvestVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<float> rangeAdd;
  VelkScriptProperty<float> cooldown;
  ScriptValue Execute(FunctionData* functionData) const override;

 protected:
  void DescribeFields(ScriptFields& fields) override;
};
