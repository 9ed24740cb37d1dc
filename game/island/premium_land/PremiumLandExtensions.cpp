/*
 * Answers what day and world it is, and swaps one hero buff for another.
 */
#include "game/island/premium_land/PremiumLandExtensions.h"

#include "core/stats/UnitStatExtensions.h"
#include "ecs/Contexts.h"
#include "game/world/level/LevelRecord.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "generated/game/world/level/level.ecs.h"

DateTime PremiumLandExtensions::UtcToday() { return LevelRecord::UtcNow().DatePart(); }

bool PremiumLandExtensions::IsMainWorld(const GameContext& game) {
  return game.hasWorld() && game.world().id == kMainWorld;
}

void PremiumLandExtensions::ReplaceHeroBuff(Contexts& contexts, const StatAttribute& attribute, const char* source,
                                            const std::optional<UnitStatData_Buff>& buff) {
  MetaEntity* hero = contexts.meta().heroStatsEntity();
  if (hero == nullptr || !hero->hasUnitStats()) return;
  UnitStatsComponent& stats = hero->unitStats();
  // Removing before adding keeps repeated calls with the same source from stacking, and makes an
  // empty `buff` a plain removal.
  UnitStatExtensions::RemoveBuff(stats, source);
  if (buff) UnitStatExtensions::AddBuff(stats, attribute, *buff, source);
  // `stats` refers to the hero's own component, whose dict is moved out and handed back here, so
  // it must not be used afterwards.
  hero->ReplaceUnitStats(std::move(stats.dict));
}
