#include "BenchIsland.h"

#include "ecs/Contexts.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/game/core/gamestates/gamestates.ecs.h"
#include "generated/game/core/player_level/player_level.ecs.h"
#include "generated/game/core/stats/stats.ecs.h"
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

GameEntity* EnterWorld(GameContext& game, const char* worldId) {
  GameEntity* state = game.CreateEntity();
  state->isLevelGameState(true);
  state->AddLoadWorld(worldId);
  state->isOnEnteringGameState(true);
  return state;
}

}  // namespace bench_island
