/*
 * Swaps a booster's buff on the hero: removing the source's buffs before adding keeps repeated
 * calls from stacking them, and passing no buff leaves just the removal. Without a hero or its
 * stats nothing happens.
 */
#include "game/island/boosters/BoosterBuffs.h"

#include <utility>

#include "core/stats/UnitStatExtensions.h"
#include "ecs/Contexts.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"

namespace BoosterBuffs {

void Update(Contexts& contexts, const std::string& source, const StatAttribute& stat,
            const std::optional<UnitStatData_Buff>& buff) {
  MetaEntity* hero = contexts.meta().heroStatsEntity();
  if (hero == nullptr || !hero->hasUnitStats()) return;
  UnitStatsComponent& stats = hero->unitStats();
  UnitStatExtensions::RemoveBuff(stats, source);
  if (buff) UnitStatExtensions::AddBuff(stats, stat, *buff, source);
  hero->ReplaceUnitStats(std::move(stats.dict));
}

}  // namespace BoosterBuffs
