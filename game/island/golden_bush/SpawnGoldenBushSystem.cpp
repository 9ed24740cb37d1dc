#include "game/island/golden_bush/SpawnGoldenBushSystem.h"

#include <algorithm>
#include <cmath>

#include "ecs/Contexts.h"
#include "game/island/board/BoardGameContextExtensions.h"
#include "game/island/golden_bush/GoldenBushExtensions.h"
#include "game/island/plants/PlantExtensions.h"
#include "game/island/plants/SpawnPlantSystem.h"
#include "game/world/level/LevelRecord.h"
#include "generated/ConfigContext.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/game/island/golden_bush/golden_bush.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/entities/Group.h"

SpawnGoldenBushSystem::SpawnGoldenBushSystem(Contexts& contexts)
    : contexts_(contexts), seeds_(contexts.game().GetGroup(GameMatcher::GoldenSeed())) {
  SetIdleWhenGroupEmpty(contexts.game().GetGroup(GameMatcher::GoldenBushTimer()));
}

void SpawnGoldenBushSystem::Execute() {
  GameContext& game = contexts_.game();
  GameEntity* timerEntity = game.goldenBushTimerEntity();
  if (timerEntity == nullptr || !game.hasWorld()) return;
  ConfigContext& config = contexts_.config();
  const GoldenBushConfigComponent_Level* row = GoldenBushExtensions::GetGoldenBushLevelData(config, contexts_.meta());
  // A cycle of no length would never use the timer up.
  if (row == nullptr || row->duration <= 0) return;
  const auto maxAmount = static_cast<size_t>(std::max(row->maxAmount, 0));
  if (seeds_.count() >= maxAmount) return;

  double remaining = 0, total = 0;
  const bool boosted =
      GoldenBushExtensions::IsGoldenBushBoosterActive(contexts_.meta(), LevelRecord::UtcNow(), remaining, total);
  const double multiplier = boosted ? config.goldenBushConfig().boostMultiplier : 1.0;
  double timer = timerEntity->goldenBushTimer().timer + engine::GetTime().deltaTime * multiplier;
  while (timer > row->duration) {
    const size_t before = seeds_.count();
    const auto room = static_cast<int32_t>(maxAmount - std::min(before, maxAmount));
    // A golden seed takes a place on the board like any plant. With the board
    // full the cycles due wait, as many as fill the bushes and the one
    // running, and grow as soon as a place is free: time away is not lost.
    const int32_t free =
        PlantExtensions::GetBoardLimit() - BoardGameContextExtensions::GetCurrentMaterialAmountInBoard(game);
    if (row->amountPerDuration >= 1 && free <= 0) {
      const double owed = std::ceil(static_cast<double>(room) / row->amountPerDuration);
      timer = std::min(timer, (owed + 1) * row->duration);
      break;
    }
    timer -= row->duration;
    if (row->amountPerDuration >= 1) {
      const int32_t n = std::min({row->amountPerDuration, room, free});
      if (n == room) timer = 0;
      for (int32_t i = 0; i < n; ++i) {
        const engine::Vec2 p = BoardGameContextExtensions::GetRandomMainBoardPosition(game);
        if (GameEntity* seed = SpawnPlantSystem::GeneratePlant({p.x, p.y, 0}, false)) seed->isGoldenSeed(true);
        timerEntity->isSpawningGoldenBushes(true);
      }
    }
    // A cycle that grows nothing repeats alike: the cycles left after a long
    // absence go at once.
    if (seeds_.count() == before && timer > row->duration) {
      timer = std::fmod(timer, row->duration);
      if (timer == 0) timer = row->duration;
    }
  }
  timerEntity->ReplaceGoldenBushTimer(timer);
}
