// A frame of the fund, island-pass and season-pass systems over 20 funds of
// 50 levels that follow the player level, and the unclaimed-reward lookup a
// fund's view and button make, on a fund with every reached cell claimed.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchEngine.h"
#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "game/shop/funds/FundExtensions.h"
#include "game/shop/funds/FundSystems.h"
#include "game/shop/island_pass/IslandPassSystems.h"
#include "game/shop/season_pass/SeasonPassBonusSystem.h"
#include "game/shop/season_pass/SeasonPassStatusSystem.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/shop/funds/funds.ecs.h"
#include "platform/engine/Concat.h"

namespace {

constexpr int kFunds = 20;
constexpr int kLevels = 50;

class FundedPlayer {
 public:
  FundedPlayer() {
    std::string levels;
    // Builds the body of one JSON object, "1": ["", ""],"2": ["", ""] and so on up to 50, with two
    // cells a level. The comma goes before each entry but the first, so no trailing comma breaks
    // the parse.
    for (int level = 1; level <= kLevels; ++level)
      levels += engine::Concat(level > 1 ? "," : "", "\"", std::to_string(level), "\": [\"\", \"\"]");
    std::string configs;
    for (int i = 0; i < kFunds; ++i)
      configs +=
          engine::Concat(i > 0 ? "," : "", "\"bench_fund_", std::to_string(i), "\": {\"FundConfig\": {\"levels\": {",
                         levels, "}, \"stageIaps\": [\"\", \"-\"], \"init\": \"\"}}");
    ConfigManager::LoadJsonData("{" + configs + "}");
    MetaContext& meta = contexts.meta();
    // The player starts at the top level, so the 50 configured levels are within reach when the
    // funds are made.
    meta.SetPlayerLevel(kLevels);
    for (int i = 0; i < kFunds; ++i) {
      MetaEntity* fund = FundExtensions::CreateFund(meta, "bench_fund_" + std::to_string(i));
      fund->isPlayerLevelFund(true);
      funds.push_back(fund);
    }
    systems.Add(std::make_unique<FundSystems>(contexts));
    systems.Add(std::make_unique<IslandPassSystems>(contexts));
    systems.Add(std::make_unique<SeasonPassBonusSystem>(contexts));
    systems.Add(std::make_unique<SeasonPassStatusSystem>(contexts));
    systems.Initialize();
  }
  // The contexts are a shared instance that outlives this object, so the systems are torn down and
  // their reactive parts switched off before the reset, and the next benchmark starts without
  // them.
  ~FundedPlayer() {
    systems.TearDown();
    systems.DeactivateReactiveSystems();
    contexts.Reset();
  }
  void Frame() {
    bench->Frame();
    systems.Execute();
    systems.Cleanup();
  }

  // Declared first, so the engine exists before the systems are built and is destroyed after them.
  BenchEngine bench;
  Contexts& contexts = Contexts::sharedInstance();
  Feature systems;
  std::vector<MetaEntity*> funds;
};

void BM_FundsFrame20Funds(benchmark::State& state) {
  FundedPlayer player;
  // One untimed frame takes the work that the newly made funds cause.
  player.Frame();
  int32_t level = 1;
  for (auto _ : state) {
    // Every frame the player level moves, so each fund rises and is announced.
    player.contexts.meta().ReplacePlayerLevel(level = level % kLevels + 1);
    player.Frame();
  }
  state.SetItemsProcessed(state.iterations() * kFunds);
  state.counters["level"] = player.funds.front()->level().value;
}

// The baseline: the same systems on a frame where the player level stays,
// so no fund moves.
void BM_FundsFrame20Funds_Baseline(benchmark::State& state) {
  FundedPlayer player;
  player.Frame();
  // A second untimed frame lets the systems settle on whatever the first one changed, so the timed
  // frames start from rest.
  player.Frame();
  for (auto _ : state) player.Frame();
  state.SetItemsProcessed(state.iterations() * kFunds);
}

void BM_FundsHasUnclaimedRewardAllClaimed(benchmark::State& state) {
  FundedPlayer player;
  player.Frame();
  MetaEntity& fund = *player.funds.front();
  // Both stages, 0 and 1, are marked claimed at each of the 50 levels, which matches the two cells
  // a level has in the config. With nothing left to find, the lookup cannot stop early.
  for (int level = 1; level <= kLevels; ++level) fund.fund().claimedRewards[level] = {0, 1};
  int32_t stage = 0;
  int32_t found = 0;
  for (auto _ : state) benchmark::DoNotOptimize(FundExtensions::HasUnclaimedReward(fund, stage, found));
  // Checked once after the loop, outside the timing: a hit would mean that the search ended early
  // and the time is not that of a full scan, so the run is reported as an error.
  if (FundExtensions::HasUnclaimedReward(fund, stage, found)) state.SkipWithError("a cell was left unclaimed");
  state.SetItemsProcessed(state.iterations() * kLevels * 2);
}

BENCHMARK(BM_FundsFrame20Funds)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FundsFrame20Funds_Baseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FundsHasUnclaimedRewardAllClaimed)->Unit(benchmark::kMicrosecond);

}  // namespace
