// A road-board lap: sixteen tiles, the hero hopping all the way round from
// the start, every tile's reward gathered on the way and the lap closing
// with its grant, the tiles' reset and the reveal (shown at once without the
// action queues). Beside it the baseline: the same frames with a hero that
// does not move, so the difference is the lap's own cost.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchEngine.h"
#include "core/config/ConfigManager.h"
#include "core/rewards/RewardScriptFunctions.h"
#include "ecs/Contexts.h"
#include "framework/script/VelkScript.h"
#include "game/events/road_board/RoadBoardExtensions.h"
#include "game/events/road_board/RoadBoardSystems.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/game/events/road_board/road_board.ecs.h"

namespace {

constexpr const char* kConfig = R"js({
  "board": {"RoadBoardConfig": {"enemyEncounterContinueCost": [5], "maxTileLevel": 3}},
  "field": {"RoadBoardRewardPool": {"pools": {
    "0": ["#AddCurrency(\"currency\":\"gold\",\"amount\":10)", "#AddCurrency(\"currency\":\"gold\",\"amount\":11)"],
    "1": ["#AddCurrency(\"currency\":\"gold\",\"amount\":20)"],
    "2": ["#AddCurrency(\"currency\":\"gold\",\"amount\":30)"],
    "3": ["#AddCurrency(\"currency\":\"gold\",\"amount\":40)"]}}}
})js";
constexpr int32_t kTiles = 16;
// A hop is half a second; a lap of 16 at 60 frames a second, with room.
constexpr int kLapFrames = 16 * 31;

struct RoadBoard {
  Contexts& contexts = Contexts::sharedInstance();
  GameEntity* hero = nullptr;
  RoadBoard() {
    contexts.Reset();
    VelkScript::Registry().AddFunction<AddCurrencyVelkScriptFunction>("AddCurrency");
    ConfigManager::LoadJsonData(kConfig);
    MetaEntity* gold = contexts.meta().CreateEntity();
    gold->AddUniqueId("gold");
    gold->AddCurrency(0);
    GameContext& game = contexts.game();
    game.CreateEntity()->AddRoadBoard({}, RoadBoardComponent::SessionData{});
    for (int32_t i = 0; i < kTiles; ++i) {
      GameEntity* tile = game.CreateEntity();
      tile->AddRoadBoardTile(i, 7 * i, 0, false);
      tile->AddRoadBoardTileInfo((i + 1) % kTiles, (i + kTiles - 1) % kTiles, "field", false);
      tile->AddPosition(engine::Vec3{static_cast<float>(i % 6), static_cast<float>(i / 6), 0});
      if (i == 0) tile->isRoadBoardStartTile(true);
    }
    hero = game.CreateEntity();
    hero->AddRoadBoardHero(0);
    hero->AddPosition(engine::Vec3{});
  }
  ~RoadBoard() { contexts.Reset(); }
};

void Lap(benchmark::State& state, bool moving) {
  BenchEngine engine;
  RoadBoard board;
  MoveRoadBoardHeroSystem move(board.contexts);
  RoadBoardClaimRewardsOnStartTileSystem claim(board.contexts);
  for (auto _ : state) {
    // One hop at a time lands on every tile: sixteen single-tile moves.
    for (int32_t hop = 0; hop < kTiles; ++hop) {
      if (moving) board.hero->AddMoveRoadBoardHero(1, board.hero->roadBoardHero().currentTileIndex, 0);
      for (int frame = 0; frame < kLapFrames / kTiles; ++frame) {
        engine->Frame();
        move.Execute();
        claim.Execute();
      }
    }
  }
  benchmark::DoNotOptimize(board.contexts.meta().GetEntities().size());
  state.SetItemsProcessed(state.iterations() * kTiles);
}

void BM_RoadBoardLapWithReveals(benchmark::State& state) { Lap(state, true); }
void BM_RoadBoardLapBaseline(benchmark::State& state) { Lap(state, false); }
BENCHMARK(BM_RoadBoardLapWithReveals)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoadBoardLapBaseline)->Unit(benchmark::kMillisecond);

}  // namespace
