/*
 * Turns owned premium land into spawner entities round the main board. A change of the premium
 * land record or of the world triggers Execute, which walks the configured spawnData and creates
 * the spawners that are still missing, told apart by id. Every spawner gets its place from
 * GetSpawnerPosition, a round hero check and its own context UI.
 */
#include "game/island/premium_land/CreatePremiumLandSpawnersSystem.h"

#include <memory>

#include "core/config/ConfigManager.h"
#include "core/world_ui/ContextUIExtensions.h"
#include "ecs/Contexts.h"
#include "game/island/premium_land/PremiumLandExtensions.h"
#include "game/world/interactables/CircleCheckHeroNearbyShape.h"
#include "generated/ConfigContext.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/core/world_ui/world_ui.ecs.h"
#include "generated/game/island/board/board.ecs.h"
#include "generated/game/island/premium_land/premium_land.ecs.h"
#include "generated/game/world/interactables/interactables.ecs.h"
#include "platform/entities/Collector.h"

CreatePremiumLandSpawnersSystem::CreatePremiumLandSpawnersSystem(Contexts& contexts)
    : contexts_(contexts),
      lands_(contexts.meta().CreateCollector(MetaMatcher::PremiumLand())),
      worlds_(contexts.game().CreateCollector(GameMatcher::World())) {
  SetIdleWhenEmpty({lands_.get(), worlds_.get()});
}

CreatePremiumLandSpawnersSystem::~CreatePremiumLandSpawnersSystem() = default;

void CreatePremiumLandSpawnersSystem::Execute() {
  if (lands_->count() == 0 && worlds_->count() == 0) return;
  lands_->ClearCollectedEntities();
  worlds_->ClearCollectedEntities();
  GameContext& game = contexts_.game();
  // Both conditions can come true in either order, the record while in another world or the world
  // after the record, which is why two collectors lead to this one test.
  if (!contexts_.meta().hasPremiumLand() || !PremiumLandExtensions::IsMainWorld(game)) return;
  if (!contexts_.config().hasPremiumLandConfig()) return;
  for (const auto& [id, data] : contexts_.config().premiumLandConfig().spawnData) {
    // Execute runs again on later changes of the record or world, so an id that already has an
    // entity is passed over; without this its spawner would be doubled.
    if (ContextsExtensions::GetEntityWithPremiumLandSpawner(game, id) != nullptr) continue;
    GameEntity* spawner = game.CreateEntity();
    spawner->AddPremiumLandSpawner(id);
    ConfigManager::AddUniqueId(*spawner);
    // The place is worked out once, at creation. Later runs skip this id and do not move it.
    spawner->AddPosition(GetSpawnerPosition(game, data.corner));
    spawner->AddCheckHeroNearby(std::make_shared<CircleCheckHeroNearbyShape>(1.0f, engine::Vec2{}));
    spawner->AddContextUIAnchor(engine::Vec3{0, 0.5f, 0});
    ContextUIExtensions::AddContextUI(*spawner, kContextUI);
    spawner->AddPrefab(data.prefab);
  }
}

void CreatePremiumLandSpawnersSystem::TearDown() {
  lands_->Deactivate();
  worlds_->Deactivate();
}

engine::Vec3 CreatePremiumLandSpawnersSystem::GetSpawnerPosition(GameContext& game, engine::Vec2Int corner) {
  GameEntity* board = game.mainBoardEntity();
  if (board == nullptr || !board->hasPosition() || !board->hasBoard()) return {};
  const engine::Vec3 p = board->position().value;
  const engine::Vec2 size = board->board().size;
  // The corner's signs pick the side, and the half unit is multiplied by them too, so it points
  // outwards. A board at (0, 0) of size (4, 3) gives (-4.5, 3.5, 0) for corner (-1, 1).
  return {p.x + (size.x + 0.5f) * static_cast<float>(corner.x), p.y + (size.y + 0.5f) * static_cast<float>(corner.y),
          0};
}
