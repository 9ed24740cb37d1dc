/*
 * Recomputes the positions of the offer island and the spawners whenever the collector on Board
 * reports a change, using the same position functions as the systems that create them.
 */
#include "game/island/premium_land/RepositionPremiumLandIslandSystem.h"

#include "ecs/Contexts.h"
#include "game/island/premium_land/CreatePremiumLandIslandSystem.h"
#include "game/island/premium_land/CreatePremiumLandSpawnersSystem.h"
#include "generated/ConfigContext.h"
#include "generated/GameComponentsLookup.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/game/island/board/board.ecs.h"
#include "generated/game/island/premium_land/premium_land.ecs.h"
#include "platform/entities/Group.h"

RepositionPremiumLandIslandSystem::RepositionPremiumLandIslandSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(GameMatcher::Board())), contexts_(contexts) {}

// The collected entities are ignored, because the positions are worked out from the game context.
void RepositionPremiumLandIslandSystem::Execute(std::span<GameEntity* const>) {
  GameContext& game = contexts_.game();
  // The island may be absent; the spawners are still moved.
  if (GameEntity* island = game.premiumLandIslandEntity())
    island->ReplacePosition(CreatePremiumLandIslandSystem::GetPosition(game));
  if (!contexts_.config().hasPremiumLandConfig()) return;
  const auto& spawnData = contexts_.config().premiumLandConfig().spawnData;
  for (GameEntity* spawner : game.GetSlotGroup(GameComponentsLookup::PremiumLandSpawner).GetEntities<GameEntity>()) {
    const auto found = spawnData.find(spawner->premiumLandSpawner().id);
    // A spawner whose id is not in the config has no corner to compute from, so it stays where it
    // is.
    if (found == spawnData.end()) continue;
    spawner->ReplacePosition(CreatePremiumLandSpawnersSystem::GetSpawnerPosition(game, found->second.corner));
  }
}
