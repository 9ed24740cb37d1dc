/*
 * Creates the totem building through the shared world-building helpers, which decide from the game
 * state, the unlock and the unique id whether it may be made.
 */
#include "game/world/level/CreateTotemWorldBuildingSystem.h"

#include "core/unlocks/MetaFeatureUnlockExtensions.h"
#include "core/unlocks/MetaFeatures.h"
#include "ecs/Contexts.h"
#include "game/world/level/WorldBuildingExtensions.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"

namespace {

// Slot 2 (WorldBuildingExtensions::GetBuildingPosition), written out so the
// totem stands on exactly these floats.
constexpr engine::Vec2 kPosition{1.4722432f, -2.5500002f};

}  // namespace

// The argument is ignored: the unlock is asked afresh from the meta context, so every call passes
// the same test.
void CreateTotemWorldBuildingSystem::Create(bool) {
  GameContext& game = contexts_.game();
  const bool unlocked = MetaFeatureUnlockExtensions::IsMetaFeatureUnlocked(contexts_.meta(), MetaFeatures::TOTEM.ID());
  if (!WorldBuildingExtensions::CanCreateWorldBuilding(game, unlocked, kUniqueId)) return;
  WorldBuildingExtensions::CreateWorldBuilding(game, kUniqueId, kPrefab, kPosition, kContextUI);
}
