/*
 * Turns the script call into a meta entity that carries the camp condition
 * OnCampUnlockedTriggerSystem waits on.
 */
#include "game/shop/triggers/OnCampUnlockedTriggerVSF.h"

#include "ecs/Contexts.h"
#include "framework/script/ScriptFields.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/game/shop/triggers/triggers.ecs.h"

MetaEntity* OnCampUnlockedTriggerVSF::CreateTrigger(FunctionData* data) const {
  MetaEntity* trigger = Contexts::sharedInstance().meta().CreateEntity();
  // The level is evaluated once, here; the trigger keeps that number.
  trigger->AddCampUnlockedTrigger(campLevel.GetValue(data));
  return trigger;
}

void OnCampUnlockedTriggerVSF::DescribeFields(ScriptFields& fields) { fields.Add("campLevel", campLevel); }
