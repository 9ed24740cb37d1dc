/*
 * Marks the offer island as destroyed when the premium land record changes; Filter drops the
 * trigger while no island exists.
 */
#include "game/island/premium_land/DestroyPremiumLandIslandSystem.h"

#include "ecs/Contexts.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/game/island/premium_land/premium_land.ecs.h"

DestroyPremiumLandIslandSystem::DestroyPremiumLandIslandSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta().CreateCollector(MetaMatcher::PremiumLand())), contexts_(contexts) {}

bool DestroyPremiumLandIslandSystem::Filter(MetaEntity&) { return contexts_.game().isPremiumLandIsland(); }

void DestroyPremiumLandIslandSystem::Execute(std::span<MetaEntity* const>) {
  // The record is read again here, since a collected entity alone does not prove that the land is
  // still owned.
  if (!contexts_.meta().hasPremiumLand()) return;
  if (GameEntity* island = contexts_.game().premiumLandIslandEntity()) island->isDestroyed(true);
}
