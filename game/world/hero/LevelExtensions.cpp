/*
 * Reads and writes the player's current level in the shared meta context, reporting 1 when none is
 * stored.
 */
#include "game/world/hero/LevelExtensions.h"

#include "ecs/Contexts.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/game/world/level/level.ecs.h"

int32_t LevelExtensions::CurrentLevel() {
  const MetaContext& meta = Contexts::sharedInstance().meta();
  // The fallback is only returned, not stored, so reading leaves the progress unchanged.
  return meta.hasCurrentLevel() ? meta.currentLevel().value : 1;
}

void LevelExtensions::SetCurrentLevel(int32_t value) {
  MetaContext& meta = Contexts::sharedInstance().meta();
  if (MetaEntity* entity = meta.currentLevelEntity())
    entity->ReplaceCurrentLevel(value);
  else
    meta.SetCurrentLevel(value);
}
