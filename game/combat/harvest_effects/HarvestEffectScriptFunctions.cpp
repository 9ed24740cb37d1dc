/*
 * Each script function here creates one entity in the effect context, adds the component that
 * describes its effect and returns the entity. Property values are evaluated with the call's data
 * and stored on the entity, so the systems later work on those stored numbers. The two timed
 * effects also start with a cooldown component, which has to run out before they first act.
 */
#include "game/combat/harvest_effects/HarvestEffectScriptFunctions.h"

#include "core/stats/HeroStatTypes.h"
#include "ecs/Contexts.h"
#include "framework/script/ScriptFields.h"
#include "game/combat/harvest_effects/HarvestEffectExtensions.h"
#include "generated/EffectContext.h"
#include "generated/EffectEntity.h"
#include "generated/game/combat/harvest_effects/harvest_effects.ecs.h"

namespace {

EffectEntity* NewEffect() { return Contexts::sharedInstance().effect().CreateEntity(); }

ScriptValue Made(EffectEntity* effect) { return ScriptValue(static_cast<entities::Entity*>(effect)); }

}  // namespace

ScriptValue DropExtraMaterialOnHarvestVSF::Execute(FunctionData* data) const {
  EffectEntity* effect = NewEffect();
  effect->AddDropExtraMaterialOnHarvestItemEffect(extraAmount.GetValue(data));
  return Made(effect);
}

void DropExtraMaterialOnHarvestVSF::DescribeFields(ScriptFields& fields) { fields.Add("extraAmount", extraAmount); }

ScriptValue DropGoldOnHarvestVSF::Execute(FunctionData* data) const {
  EffectEntity* effect = NewEffect();
  effect->AddDropGoldOnHarvestItemEffect(chance.GetValue(data), goldAmount.GetValue(data));
  return Made(effect);
}

void DropGoldOnHarvestVSF::DescribeFields(ScriptFields& fields) {
  fields.Add("chance", chance).Add("goldAmount", goldAmount);
}

ScriptValue DropMaterialsVSF::Execute(FunctionData* data) const {
  // Evaluated once, so the base kept in the effect and the first wait come from the same value.
  const double wait = cooldown.GetValue(data);
  EffectEntity* effect = NewEffect();
  effect->AddDropMaterialsItemEffect(amount.GetValue(data), wait);
  // The stat is added in seconds, so a negative one shortens the wait: 10 with a stat of -2 waits
  // 8. The effect itself keeps the plain 10, and the system adds the stat afresh after each rain.
  effect->AddDropMaterialsCooldown(wait + HarvestEffectExtensions::HeroStat(HeroStatTypes::DROP_MATERIALS_COOLDOWN));
  return Made(effect);
}

void DropMaterialsVSF::DescribeFields(ScriptFields& fields) { fields.Add("amount", amount).Add("cooldown", cooldown); }

ScriptValue DropMaterialsGoldenBuffVSF::Execute(FunctionData*) const {
  EffectEntity* effect = NewEffect();
  // A bare flag without numbers: the rain only asks whether an active effect carries it.
  effect->isDropMaterialsGoldenBuffItemEffect(true);
  return Made(effect);
}

void DropMaterialsGoldenBuffVSF::DescribeFields(ScriptFields& fields) {
  fields.Add("amount", amount).Add("cooldown", cooldown);
}

ScriptValue SpeedMulOnCollectBlueprintVSF::Execute(FunctionData* data) const {
  EffectEntity* effect = NewEffect();
  // The multiplier is a whole factor of which Boost uses the part above 1, so 1.2 adds a fifth and
  // 1 adds nothing.
  effect->AddSpeedMulOnCollectBlueprintItemEffect(mul.GetValue(data), duration.GetValue(data));
  return Made(effect);
}

void SpeedMulOnCollectBlueprintVSF::DescribeFields(ScriptFields& fields) {
  fields.Add("mul", mul).Add("duration", duration);
}

ScriptValue SpeedMulOnCollectEventVSF::Execute(FunctionData* data) const {
  EffectEntity* effect = NewEffect();
  effect->AddSpeedMulOnCollectEventItemEffect(mul.GetValue(data), duration.GetValue(data));
  return Made(effect);
}

void SpeedMulOnCollectEventVSF::DescribeFields(ScriptFields& fields) {
  fields.Add("mul", mul).Add("duration", duration);
}

ScriptValue SuperHarvestVSF::Execute(FunctionData* data) const {
  const float wait = cooldown.GetValue(data);
  EffectEntity* effect = NewEffect();
  effect->AddSuperHarvestItemEffect(rangeAdd.GetValue(data), wait);
  // Without this component the system would take the effect as ready and harvest as soon as the
  // hero can act.
  effect->AddSuperHarvestCooldown(
      wait + static_cast<float>(HarvestEffectExtensions::HeroStat(HeroStatTypes::SUPER_HARVEST_COOLDOWN)));
  return Made(effect);
}

void SuperHarvestVSF::DescribeFields(ScriptFields& fields) {
  fields.Add("rangeAdd", rangeAdd).Add("cooldown", cooldown);
}
