/*
 * Raises the cap by replacing the golden TV component with its purchase flag set, so the view
 * model's listener and the buff system's collector notice the change.
 */
#include "game/events/golden_tv/IncreaseGoldenTVMaxAmountVSF.h"

#include "core/rewards/RewardScriptFunctions.h"
#include "ecs/Contexts.h"
#include "generated/MetaContext.h"
#include "generated/game/events/golden_tv/golden_tv.ecs.h"

ScriptValue IncreaseGoldenTVMaxAmountVSF::Execute(FunctionData* functionData) const {
  MetaContext& meta = Contexts::sharedInstance().meta();
  if (RewardScripts::Grants(functionData) && meta.hasGoldenTV())
    meta.ReplaceGoldenTV(meta.goldenTV().watchedAmount, true);
  return ScriptValue();
}
