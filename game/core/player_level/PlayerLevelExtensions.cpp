/*
 * Reads the player's level, returning no value when the context holds none, so that this differs
 * from level zero.
 */
#include "game/core/player_level/PlayerLevelExtensions.h"

#include "generated/MetaContext.h"
#include "generated/game/core/player_level/player_level.ecs.h"

std::optional<int32_t> PlayerLevelExtensions::CurrentLevel(const MetaContext& meta) {
  if (!meta.hasPlayerLevel()) return std::nullopt;
  return meta.playerLevel().currentLevel;
}
