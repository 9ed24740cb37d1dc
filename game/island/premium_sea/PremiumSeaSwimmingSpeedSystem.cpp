#include "game/island/premium_sea/PremiumSeaSwimmingSpeedSystem.h"

#include "ecs/Contexts.h"
#include "generated/ConfigContext.h"
#include "generated/GameContext.h"
#include "generated/game/island/premium_sea/premium_sea.ecs.h"
#include "generated/game/world/level/level.ecs.h"

std::optional<UnitStatData_Buff> PremiumSeaSwimmingSpeedSystem::CreateBuff() {
  Contexts& contexts = Contexts::sharedInstance();
  if (!contexts.game().hasWorld() || contexts.game().world().id != "dv_world_main") return std::nullopt;
  if (!contexts.config().hasPremiumSeaConfig()) return std::nullopt;
  return UnitStatData_Buff{StatModifierType::MUL, "", contexts.config().premiumSeaConfig().swimmingSpeedMultiplier};
}
