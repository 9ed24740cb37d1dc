#include "game/island/premium_land/PremiumLandExtensions.h"

#include <cmath>

#include "game/world/level/LevelRecord.h"
#include "generated/GameContext.h"
#include "generated/game/world/level/level.ecs.h"

DateTime PremiumLandExtensions::UtcToday() {
  constexpr double kDay = 86400;
  return DateTime::FromUnixSeconds(std::floor(LevelRecord::UtcNow().ToUnixSeconds() / kDay) * kDay);
}

bool PremiumLandExtensions::IsMainWorld(const GameContext& game) {
  return game.hasWorld() && game.world().id == kMainWorld;
}
