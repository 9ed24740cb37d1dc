/*
 * Keeps the hero's swimming-speed buff in step with the premium-sea record. A change of the record
 * wakes Execute, which works the buff out afresh and hands it over under kSource, or hands over
 * nullopt when no buff is due.
 */
#include "game/island/premium_sea/PremiumSeaSwimmingSpeedSystem.h"

#include "core/stats/HeroStatTypes.h"
#include "ecs/Contexts.h"
#include "game/island/premium_land/PremiumLandExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/game/island/premium_sea/premium_sea.ecs.h"
#include "generated/game/world/level/level.ecs.h"

PremiumSeaSwimmingSpeedSystem::PremiumSeaSwimmingSpeedSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta().CreateCollector(MetaMatcher::PremiumSea())), contexts_(contexts) {}

// Being static, it reads the shared contexts and can be called without the system. It does not
// look at the record itself, so a caller has to check that premium sea is owned, as Execute does.
std::optional<UnitStatData_Buff> PremiumSeaSwimmingSpeedSystem::CreateBuff() {
  Contexts& contexts = Contexts::sharedInstance();
  if (!PremiumLandExtensions::IsMainWorld(contexts.game())) return std::nullopt;
  if (!contexts.config().hasPremiumSeaConfig()) return std::nullopt;
  return UnitStatData_Buff{StatModifierType::MUL, "", contexts.config().premiumSeaConfig().swimmingSpeedMultiplier};
}

void PremiumSeaSwimmingSpeedSystem::Execute(std::span<MetaEntity* const>) {
  PremiumLandExtensions::ReplaceHeroBuff(contexts_, HeroStatTypes::SWIMMING_SPEED, kSource,
                                         contexts_.meta().hasPremiumSea() ? CreateBuff() : std::nullopt);
}
