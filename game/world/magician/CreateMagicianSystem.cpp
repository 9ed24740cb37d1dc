/*
 * Decides when the magician may come and places it on the board. Three collectors gather changes
 * of world, player level and completed orders; Execute uses the first two to set up the spawner
 * component, then counts the orders on it and calls CreateMagician once enough are done. The
 * counter in the spawner carries over between runs, and the collectors are emptied after use so
 * that no change counts twice.
 */
#include "game/world/magician/CreateMagicianSystem.h"

#include <memory>

#include "ecs/Contexts.h"
#include "game/island/board/BoardExtensions.h"
#include "game/world/collectibles/CollectibleEffects.h"
#include "game/world/interactables/CircleCheckHeroNearbyShape.h"
#include "game/world/level/WorldExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/world/interactables/interactables.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "generated/game/world/magician/magician.ecs.h"
#include "platform/entities/Collector.h"

CreateMagicianSystem::CreateMagicianSystem(Contexts& contexts)
    : contexts_(contexts),
      worlds_(contexts.game().CreateCollector(GameMatcher::World())),
      levels_(contexts.meta().CreateCollector(MetaMatcher::PlayerLevel())),
      orders_(contexts.game().CreateCollector(GameMatcher::CompleteOrder())) {
  SetIdleWhenEmpty({worlds_.get(), levels_.get(), orders_.get()});
}

// Defined here, where Collector is a complete type, because the unique_ptr members must be able to
// delete it.
CreateMagicianSystem::~CreateMagicianSystem() = default;

void CreateMagicianSystem::Execute() {
  GameContext& game = contexts_.game();
  // The world may load before or after the player reaches the level, so either change runs the
  // same test.
  if (worlds_->count() > 0 || levels_->count() > 0) {
    const WorldConfigComponent* world = game.hasWorld() ? WorldExtensions::GetCurrentWorld() : nullptr;
    const ConfigContext& config = contexts_.config();
    const MetaContext& meta = contexts_.meta();
    // An existing spawner is left alone; otherwise a level gained halfway through a count would
    // set the counter back to 0.
    if (world != nullptr && !game.hasMagicianSpawner() && world->magician && config.hasMagicianConfig() &&
        meta.hasPlayerLevel() && meta.playerLevel().currentLevel >= config.magicianConfig().unlockLevel)
      game.SetMagicianSpawner(0);
    worlds_->ClearCollectedEntities();
    levels_->ClearCollectedEntities();
  }
  // Comes after the spawner step, so orders collected in the very run that makes the spawner
  // already count.
  if (orders_->count() > 0) {
    // Orders done before the spawner exists or while the magician stands
    // count for nothing.
    if (game.hasMagicianSpawner() && !game.isMagician() && contexts_.config().hasMagicianConfig()) {
      // Several orders can arrive in one run. With 3 required, a counter of 2 and two new orders
      // give 4: the magician comes, the counter restarts at 0 and the surplus order is not carried
      // over.
      const int32_t counter = game.magicianSpawner().orderCounter + static_cast<int32_t>(orders_->count());
      if (counter >= contexts_.config().magicianConfig().requiredOrdersToSpawn) {
        game.ReplaceMagicianSpawner(0);
        CreateMagician(nullptr);
      } else {
        game.ReplaceMagicianSpawner(counter);
      }
    }
    orders_->ClearCollectedEntities();
  }
}

void CreateMagicianSystem::TearDown() {
  worlds_->Deactivate();
  levels_->Deactivate();
  orders_->Deactivate();
}

// Fills in only what the entity lacks, so a prepared one keeps its own prefab, position, nearby
// check and tooltip.
GameEntity* CreateMagicianSystem::CreateMagician(GameEntity* entity) {
  GameContext& game = Contexts::sharedInstance().game();
  if (entity == nullptr) entity = game.CreateEntity();
  if (!entity->hasPrefab()) entity->AddPrefab(kPrefab);
  if (!entity->hasPosition()) {
    const GameEntity* hero = game.heroEntity();
    // Without a hero, or with one that has no position, the spot is sought around the origin.
    const engine::Vec2 around = hero != nullptr && hero->hasPosition() ? hero->position().value.xy() : engine::Vec2{};
    bool isInSea = false;
    entity->AddPosition(BoardExtensions::ClampBoardPosition(
        around + CollectibleEffects::RandomInsideUnitCircle() * kSpawnRadius, isInSea, true, false, true));
  }
  entity->isMagician(true);
  if (!entity->hasCheckHeroNearby())
    entity->AddCheckHeroNearby(std::make_shared<CircleCheckHeroNearbyShape>(1.0f, engine::Vec2{}));
  // The tooltip tells a passing hero to stop for the offer.
  if (!entity->hasNearbyTooltip()) entity->AddNearbyTooltip(kTooltip);
  return entity;
}
