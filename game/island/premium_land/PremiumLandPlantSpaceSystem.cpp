/*
 * Keeps the hero's board limit buff in step with the premium land record: every trigger replaces
 * the buff under kSource with what CreateBuff returns, or with none.
 */
#include "game/island/premium_land/PremiumLandPlantSpaceSystem.h"

#include "core/stats/HeroStatTypes.h"
#include "ecs/Contexts.h"
#include "game/island/premium_land/PremiumLandExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/game/island/premium_land/premium_land.ecs.h"
#include "generated/game/world/level/level.ecs.h"

PremiumLandPlantSpaceSystem::PremiumLandPlantSpaceSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta().CreateCollector(MetaMatcher::PremiumLand())), contexts_(contexts) {}

// Does not look at ownership, so a caller tests hasPremiumLand first, as Execute does. An empty
// result is no error: ReplaceHeroBuff then only takes the old buff away.
std::optional<UnitStatData_Buff> PremiumLandPlantSpaceSystem::CreateBuff() {
  Contexts& contexts = Contexts::sharedInstance();
  if (!PremiumLandExtensions::IsMainWorld(contexts.game())) return std::nullopt;
  if (!contexts.config().hasPremiumLandConfig()) return std::nullopt;
  return UnitStatData_Buff{StatModifierType::ADD, "", contexts.config().premiumLandConfig().extraPlantSpace};
}

void PremiumLandPlantSpaceSystem::Execute(std::span<MetaEntity* const>) {
  PremiumLandExtensions::ReplaceHeroBuff(contexts_, HeroStatTypes::BOARD_LIMIT, kSource,
                                         contexts_.meta().hasPremiumLand() ? CreateBuff() : std::nullopt);
}
