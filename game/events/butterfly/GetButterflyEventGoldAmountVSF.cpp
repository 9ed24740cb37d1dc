/*
 * Computes a gold amount that grows with the player level at which the current butterfly event
 * started.
 */
#include "game/events/butterfly/GetButterflyEventGoldAmountVSF.h"

#include <algorithm>

#include "ecs/Contexts.h"
#include "framework/script/ScriptFields.h"
#include "game/events/butterfly/ButterflyEventExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/game/events/butterfly/butterfly.ecs.h"

ScriptValue GetButterflyEventGoldAmountVSF::Execute(FunctionData* functionData) const {
  const double base = baseAmount.GetValue(functionData);
  MetaEntity* event = Contexts::sharedInstance().meta().butterflyEventEntity();
  const ConfigEntity* config = ButterflyEventExtensions::GetCurrentConfig();
  // A missing event counts as start level 0, which leaves the plain base amount.
  const int32_t startLevel =
      event != nullptr && event->hasButterflyEventStats() ? event->butterflyEventStats().data.playerStartLevel : 0;
  const int32_t unlockLevel = config != nullptr ? config->butterflyEventConfig().unlockLevel : 0;
  // A base of 100 with start level 12 and unlock level 8 gives 400. At start level 8 the
  // difference is 0, and the floor of 1 still pays 100.
  return base * std::max(startLevel - unlockLevel, 1);
}

void GetButterflyEventGoldAmountVSF::DescribeFields(ScriptFields& fields) { fields.Add("baseAmount", baseAmount); }
