/*
 * Creates the entities for a run's drops and tells what a drop holds. DropCurrency and DropItem
 * set the kind on a new entity and pass it to Landing, which adds position, jump and prefab. IdOf
 * reads the id back for either kind.
 */
#include "game/combat/drops/CollectibleDropExtensions.h"

#include "game/island/board/BoardExtensions.h"
#include "game/world/collectibles/CollectibleEffects.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/combat/dungeons/dungeons.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/world/collectibles/collectibles.ecs.h"

namespace {

// The drop's kind is set before its view is asked for, so the view finds it.
GameEntity* Landing(GameEntity& drop, engine::Vec3 position) {
  const engine::Vec2 around = position.xy() + CollectibleEffects::RandomInsideUnitCircle();
  bool inSea = false;
  // The random point can lie off the board, so the clamped one is used as the landing.
  const engine::Vec3 landing = BoardExtensions::ClampBoardPosition(around, inSea, true, false, true);
  drop.AddPosition(position);
  drop.isCollectible(true);
  // As long as this component is there, CollectibleDropCollectSystem leaves the drop alone, even
  // if a pull has been added.
  drop.AddSpawnCollectible(position, landing, CollectibleDropExtensions::kLandingDuration, 0);
  drop.AddPrefab(CollectibleDropExtensions::kPrefab);
  return &drop;
}

}  // namespace

namespace CollectibleDropExtensions {

GameEntity* DropCurrency(GameContext& game, engine::Vec3 position, const std::string& id, double amount) {
  GameEntity* drop = game.CreateEntity();
  drop->AddCollectibleCurrencyDrop(id, amount);
  return Landing(*drop, position);
}

GameEntity* DropItem(GameContext& game, engine::Vec3 position, const std::string& id, ItemRarity rarity) {
  GameEntity* drop = game.CreateEntity();
  drop->AddCollectibleItemDrop(id, rarity);
  return Landing(*drop, position);
}

// Returns a reference into the drop's component, valid only while that component stays unchanged.
// The static empty string gives a drop of neither kind something that outlives the call.
const std::string& IdOf(const GameEntity& drop) {
  static const std::string none;
  if (drop.hasCollectibleCurrencyDrop()) return drop.collectibleCurrencyDrop().id;
  if (drop.hasCollectibleItemDrop()) return drop.collectibleItemDrop().id;
  return none;
}

}  // namespace CollectibleDropExtensions
