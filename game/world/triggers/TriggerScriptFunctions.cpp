/*
 * Turns script calls into condition entities in the shared meta context. Each CreateTrigger makes
 * a fresh entity, evaluates its script property once with the caller's data and stores the result
 * in one component. DescribeFields ties the field's script name to the same property. Nothing here
 * tests a condition.
 */
#include "game/world/triggers/TriggerScriptFunctions.h"

#include "ecs/Contexts.h"
#include "framework/script/ScriptFields.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/unlocks/unlocks.ecs.h"
#include "generated/game/world/triggers/triggers.ecs.h"

MetaEntity* OnPlayerLevelTriggerVSF::CreateTrigger(FunctionData* data) const {
  MetaEntity* trigger = Contexts::sharedInstance().meta().CreateEntity();
  // The level is fixed at this moment: a property computed from the data is not evaluated again
  // while the trigger waits.
  trigger->AddOnPlayerLevelTrigger(level.GetValue(data));
  return trigger;
}

void OnPlayerLevelTriggerVSF::DescribeFields(ScriptFields& fields) { fields.Add("level", level); }

MetaEntity* OnItemsTriggerVSF::CreateTrigger(FunctionData* data) const {
  // Running the same script twice makes two independent triggers, even for the same type.
  MetaEntity* trigger = Contexts::sharedInstance().meta().CreateEntity();
  trigger->AddOnItemsTrigger(type.GetValue(data));
  return trigger;
}

void OnItemsTriggerVSF::DescribeFields(ScriptFields& fields) { fields.Add("type", type); }

MetaEntity* OnProductPurchasedTriggerVSF::CreateTrigger(FunctionData* data) const {
  MetaEntity* trigger = Contexts::sharedInstance().meta().CreateEntity();
  trigger->AddOnProductPurchasedTrigger(id.GetValue(data));
  return trigger;
}

void OnProductPurchasedTriggerVSF::DescribeFields(ScriptFields& fields) { fields.Add("id", id); }

MetaEntity* OnFeatureUnlockTriggerVSF::CreateTrigger(FunctionData* data) const {
  MetaEntity* trigger = Contexts::sharedInstance().meta().CreateEntity();
  trigger->AddOnFeatureUnlockTrigger(id.GetValue(data));
  return trigger;
}

void OnFeatureUnlockTriggerVSF::DescribeFields(ScriptFields& fields) { fields.Add("id", id); }
