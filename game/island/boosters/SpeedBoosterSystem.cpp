#include "game/island/boosters/SpeedBoosterSystem.h"

#include "ecs/Contexts.h"
#include "generated/ConfigContext.h"
#include "generated/game/island/boosters/boosters.ecs.h"

std::optional<UnitStatData_Buff> SpeedBoosterSystem::CreateBuff() {
  ConfigContext& config = Contexts::sharedInstance().config();
  if (!config.hasSpeedBoosterConfig()) return std::nullopt;
  return UnitStatData_Buff{StatModifierType::MUL, "", config.speedBoosterConfig().speedMultiplier};
}
