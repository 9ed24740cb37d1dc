/*
 * Sets the purchase flag that DroneExtensions::GetActiveTime reads; a call without data counts as
 * a real one, not a sandbox call.
 */
#include "game/world/drone/IncreaseDroneBoostTimeVSF.h"

#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "generated/MetaContext.h"
#include "generated/game/world/drone/drone.ecs.h"

ScriptValue IncreaseDroneBoostTimeVSF::Execute(FunctionData* data) const {
  if (data != nullptr && data->isSandbox) return {};
  Contexts::sharedInstance().meta().isDroneBoostPurchased(true);
  return {};
}
