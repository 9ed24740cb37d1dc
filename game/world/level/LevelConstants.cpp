/*
 * Chooses the sea offset by whether the premium sea is present.
 */
#include "game/world/level/LevelConstants.h"

#include "generated/MetaContext.h"
#include "generated/game/island/premium_sea/premium_sea.ecs.h"

engine::Vec2 LevelConstants::GetSeaOffset(MetaContext& meta) {
  return meta.hasPremiumSea() ? kSeaOffsetPremium : kSeaOffset;
}
