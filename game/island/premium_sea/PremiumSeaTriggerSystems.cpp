/*
 * Looks after the premium-sea offer once it stands in the world: moves it when the board changes,
 * opens its popup and removes it after the purchase. The three systems share no fields and meet
 * only through the trigger entity in the game context. The first two react to game entities, the
 * last to the premium-sea record in the meta context.
 */
#include "game/island/premium_sea/PremiumSeaTriggerSystems.h"

#include "ecs/Contexts.h"
#include "game/island/premium_sea/CreatePremiumSeaTriggerSystem.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/game/island/board/board.ecs.h"
#include "generated/game/island/premium_sea/premium_sea.ecs.h"
#include "generated/game/world/interactables/interactables.ecs.h"
#include "ui/registry/UIViews.h"

RepositionPremiumSeaTriggerSystem::RepositionPremiumSeaTriggerSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(GameMatcher::Board())), contexts_(contexts) {}

void RepositionPremiumSeaTriggerSystem::Execute(std::span<GameEntity* const>) {
  GameContext& game = contexts_.game();
  // There may be no offer, for instance after the purchase, and then a board change moves nothing.
  if (GameEntity* trigger = game.premiumSeaTriggerEntity())
    trigger->ReplacePosition(CreatePremiumSeaTriggerSystem::GetPosition(game));
}

InteractPremiumSeaTriggerSystem::InteractPremiumSeaTriggerSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(
          GameMatcher::AllOf(GameMatcher::PremiumSeaTrigger(), GameMatcher::HeroNearby()))) {}

bool InteractPremiumSeaTriggerSystem::Filter(GameEntity& entity) {
  return entity.isPremiumSeaTrigger() && entity.hasHeroNearby() && entity.heroNearby().isHeroStopped;
}

void InteractPremiumSeaTriggerSystem::Execute(std::span<GameEntity* const>) { UIViews::Popup::PremiumSea.Show(); }

DestroyPremiumSeaTriggerSystem::DestroyPremiumSeaTriggerSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta().CreateCollector(MetaMatcher::PremiumSea())), contexts_(contexts) {}

// Asks about the game context, not the changed record: without an offer standing there is nothing
// to remove.
bool DestroyPremiumSeaTriggerSystem::Filter(MetaEntity&) { return contexts_.game().isPremiumSeaTrigger(); }

void DestroyPremiumSeaTriggerSystem::Execute(std::span<MetaEntity* const>) {
  if (!contexts_.meta().hasPremiumSea()) return;
  // The entity is only flagged here, not destroyed on the spot.
  if (GameEntity* trigger = contexts_.game().premiumSeaTriggerEntity()) trigger->isDestroyed(true);
}
