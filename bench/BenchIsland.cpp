/*
 * Fills the shared contexts with the least an island benchmark needs: a player, a level state and
 * objects to test against the hero. These functions only create entities and set components; the
 * caller's systems do the rest when a frame runs.
 */
#include "BenchIsland.h"

#include <memory>

#include "ecs/Contexts.h"
#include "game/world/interactables/CircleCheckHeroNearbyShape.h"
#include "game/world/interactables/RectangleCheckHeroNearbyShape.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/core/stats/stats.ecs.h"
#include "generated/game/world/interactables/interactables.ecs.h"
#include "generated/game/world/level/level.ecs.h"

namespace bench_island {

void AddPlayer(Contexts& contexts) {
  MetaContext& meta = contexts.meta();
  meta.SetPlayerLevel(1);
  meta.SetStats(StatsData{});
  MetaEntity* hero = meta.CreateEntity();
  hero->AddUnitStats({});
  hero->isHeroStats(true);
}

// The returned entity keeps its entering flag until the caller clears it.
GameEntity* EnterWorld(GameContext& game, const char* worldId) {
  GameEntity* state = game.CreateEntity();
  state->isLevelGameState(true);
  state->AddLoadWorld(worldId);
  state->isOnEnteringGameState(true);
  return state;
}

void AddNearbyObjects(GameContext& game, int count) {
  for (int i = 0; i < count; ++i) {
    GameEntity* object = game.CreateEntity();
    // Rows of 25, spaced 0.9 apart; the integer division gives the row. Object 27 is column 2 of
    // row 1, at x = -11 + 1.8 = -9.2 and y = -9 + 0.9 = -8.1.
    object->AddPosition({-11.0f + 0.9f * static_cast<float>(i % 25), -9.0f + 0.9f * static_cast<float>(i / 25), 0});
    if (i % 2 == 0)
      object->AddCheckHeroNearby(std::make_shared<CircleCheckHeroNearbyShape>(0.8f, engine::Vec2{}));
    else
      object->AddCheckHeroNearby(
          std::make_shared<RectangleCheckHeroNearbyShape>(engine::Vec2{1.2f, 1}, engine::Vec2{}));
    // Multiples of ten are even, so each interactable has a circle check.
    if (i % 10 == 0) object->AddInteractableObject(1);
  }
}

}  // namespace bench_island
