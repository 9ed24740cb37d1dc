#include "game/island/premium_land/PremiumLandPlantSpaceSystem.h"

#include "ecs/Contexts.h"
#include "game/core/stats/HeroStatTypes.h"
#include "game/core/stats/UnitStatExtensions.h"
#include "game/island/premium_land/PremiumLandExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/game/island/premium_land/premium_land.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "generated/game/world/level/level.ecs.h"

PremiumLandPlantSpaceSystem::PremiumLandPlantSpaceSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta().CreateCollector(MetaMatcher::PremiumLand())), contexts_(contexts) {}

std::optional<UnitStatData_Buff> PremiumLandPlantSpaceSystem::CreateBuff() {
  Contexts& contexts = Contexts::sharedInstance();
  if (!PremiumLandExtensions::IsMainWorld(contexts.game())) return std::nullopt;
  if (!contexts.config().hasPremiumLandConfig()) return std::nullopt;
  return UnitStatData_Buff{StatModifierType::ADD, "", contexts.config().premiumLandConfig().extraPlantSpace};
}

void PremiumLandPlantSpaceSystem::Execute(std::span<MetaEntity* const>) {
  MetaEntity* hero = contexts_.meta().heroStatsEntity();
  if (hero == nullptr || !hero->hasUnitStats()) return;
  UnitStatsComponent& stats = hero->unitStats();
  UnitStatExtensions::RemoveBuff(stats, kSource);
  if (contexts_.meta().hasPremiumLand())
    if (auto buff = CreateBuff()) UnitStatExtensions::AddBuff(stats, HeroStatTypes::BOARD_LIMIT, *buff, kSource);
  hero->ReplaceUnitStats(std::move(stats.dict));
}
