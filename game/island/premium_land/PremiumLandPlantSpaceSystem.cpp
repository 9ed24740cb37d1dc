#include "game/island/premium_land/PremiumLandPlantSpaceSystem.h"

#include "ecs/Contexts.h"
#include "generated/ConfigContext.h"
#include "generated/GameContext.h"
#include "generated/game/island/premium_land/premium_land.ecs.h"
#include "generated/game/world/level/level.ecs.h"

std::optional<UnitStatData_Buff> PremiumLandPlantSpaceSystem::CreateBuff() {
  Contexts& contexts = Contexts::sharedInstance();
  if (!contexts.game().hasWorld() || contexts.game().world().id != "dv_world_main") return std::nullopt;
  if (!contexts.config().hasPremiumLandConfig()) return std::nullopt;
  return UnitStatData_Buff{StatModifierType::ADD, "", contexts.config().premiumLandConfig().extraPlantSpace};
}
