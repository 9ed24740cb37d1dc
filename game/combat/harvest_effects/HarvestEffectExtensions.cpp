/*
 * Reads a hero stat for the harvest effects from the stats entity in the meta context, not from
 * the hero in the game world, so it does not depend on a hero standing there.
 */
#include "game/combat/harvest_effects/HarvestEffectExtensions.h"

#include "core/stats/UnitStatExtensions.h"
#include "ecs/Contexts.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/stats/stats.ecs.h"

namespace HarvestEffectExtensions {

double HeroStat(const StatAttribute& stat, std::optional<double> baseOverride) {
  const MetaEntity* hero = Contexts::sharedInstance().meta().heroStatsEntity();
  if (hero == nullptr || !hero->hasUnitStats()) return 0;
  return UnitStatExtensions::GetStatFinalValue(hero->unitStats(), stat, nullptr, baseOverride);
}

}  // namespace HarvestEffectExtensions
