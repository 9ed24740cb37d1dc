/*
 * Drives the giant booster through the shared life cycle and supplies the two functions that
 * switch its effect on and off. The effect has two halves in different contexts: radius buffs on
 * the hero's stats in the meta context, and a flag on the hero entity in the game context. Each
 * half is applied only if its entity exists.
 */
#include "game/island/boosters/GiantBoosterSystem.h"

#include "core/stats/HeroStatTypes.h"
#include "core/stats/UnitStatExtensions.h"
#include "ecs/Contexts.h"
#include "game/island/boosters/BoosterExtensions.h"
#include "game/island/boosters/ChargedBooster.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "platform/engine/Engine.h"

namespace {

// Both radius buffs carry this one source, so a single RemoveBuff() call takes them off together.
// Adding and removing must use the same string.
constexpr const char* kSource = "giant_booster";
// A factor on the radius: 2 becomes 3, which makes the circle's area 2.25 times as large.
constexpr double kRadiusMul = 1.5;

}  // namespace

void GiantBoosterSystem::Execute() {
  const ChargedBooster& booster = ChargedBooster::Giant();
  BoosterExtensions::RunLifeCycle(contexts_, booster, engine::GetTime().deltaTime,
                                  BoosterExtensions::CanRun(contexts_.meta(), booster), &EnableBooster,
                                  &DisableBooster);
}

UnitStatData_Buff GiantBoosterSystem::CreateBuff() { return UnitStatData_Buff{StatModifierType::MUL, "", kRadiusMul}; }

void GiantBoosterSystem::EnableBooster(Contexts& contexts) {
  if (MetaEntity* hero = contexts.meta().heroStatsEntity(); hero != nullptr && hero->hasUnitStats()) {
    UnitStatsComponent& stats = hero->unitStats();
    // A buff left by a stat rebuild would make the second add fail.
    UnitStatExtensions::RemoveBuff(stats, kSource);
    UnitStatExtensions::AddBuff(stats, HeroStatTypes::HARVEST_RADIUS, CreateBuff(), kSource);
    UnitStatExtensions::AddBuff(stats, HeroStatTypes::COLLECT_RADIUS, CreateBuff(), kSource);
  }
  // Set apart from the stats, so the hero still shows as a giant when the stats entity is missing.
  if (GameEntity* hero = contexts.game().heroEntity()) hero->isGiantHero(true);
}

// Mirrors EnableBooster(): whatever is added there must be undone here, or it would outlast the
// booster.
void GiantBoosterSystem::DisableBooster(Contexts& contexts) {
  if (MetaEntity* hero = contexts.meta().heroStatsEntity(); hero != nullptr && hero->hasUnitStats())
    UnitStatExtensions::RemoveBuff(hero->unitStats(), kSource);
  if (GameEntity* hero = contexts.game().heroEntity()) hero->isGiantHero(false);
}

void GiantBoosterSystem::ResetGiantBooster() {
  BoosterExtensions::Reset(Contexts::sharedInstance().meta(), ChargedBooster::Giant());
}
