// What the forced-advert policy costs a frame: the per-frame update with the
// timer due and all seven blockers checked (no advert loaded, so nothing is
// announced), beside an empty headless frame; and one frame that announces
// an interstitial (the countdown tooltip built, its reward previewed in a
// sandbox) on the shipped island, beside an island frame without it:
//   build/bench/isles_bench --benchmark_filter=BM_Interstitial
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchEngine.h"
#include "BenchGame.h"
#include "ecs/Contexts.h"
#include "generated/ConfigContext.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/island/boosters/boosters.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "generated/services/ads/ads.ecs.h"
#include "services/ads/AdsHandlerService.h"
#include "services/ads/InterstitialTooltipData.h"
#include "ui/system/UIManager.h"
#include "ui/tooltips/UITooltipModule.h"

namespace {

constexpr double kInterstitialClock = 1798632000;  // 2026-12-30T12:00:00Z

void BM_InterstitialEmptyFrame(benchmark::State& state) {
  BenchEngine engine;
  for (auto _ : state) engine->Frame();
}
BENCHMARK(BM_InterstitialEmptyFrame);

void BM_InterstitialPolicyFrame(benchmark::State& state) {
  BenchEngine engine;
  Contexts& contexts = Contexts::sharedInstance();
  contexts.Reset();
  contexts.meta().SetPlayerLevel(5);
  contexts.meta().SetStats(StatsData{});
  contexts.meta().SetSeedRain(0, BoosterState::READY);
  contexts.meta().SetGiantBooster(0, BoosterState::READY);
  contexts.meta().SetDoubleSeed(0, BoosterState::READY);
  contexts.game().SetWorld("dv_world_main");
  // Due at once and every frame after: no advert is loaded to announce.
  contexts.config().SetAdConfig(0, 0, 60, 1, 0, nullptr);
  AdsHandlerService ads(nullptr, nullptr);
  ads.SetAdsStatus();
  ads.Update();  // loads the timer
  for (auto _ : state) {
    engine->Frame();
    ads.Update();
  }
  if (ads.TimeForNextInterstitial() > 0) state.SkipWithError("the interstitial was never due");
  contexts.Reset();
}
BENCHMARK(BM_InterstitialPolicyFrame);

void BM_InterstitialIslandFrame(benchmark::State& state) {
  const bool announce = state.range(0) == 1;
  BenchGame game(kInterstitialClock);
  if (!game.loaded()) return state.SkipWithError("the game did not start");
  if (game.RunToIsland(600) < 0) return state.SkipWithError("the island was not reached");
  engine::Engine& e = game.engine();
  auto* module = UIManager::GetModule<UITooltipModule>();
  if (module == nullptr) return state.SkipWithError("no tooltip module");
  std::shared_ptr<InterstitialTooltipData> last;
  for (auto _ : state) {
    if (announce) {
      state.PauseTiming();
      if (last) module->RemoveTooltip(last);
      state.ResumeTiming();
      last = std::make_shared<InterstitialTooltipData>();
      last->viewportPosition = {0.5f, 0.8f, 0};
      last->removeBehaviour = TooltipData::RemoveBehaviour::Never;
      module->CreateTooltip(last);
    }
    e.Frame();
  }
  if (last) module->RemoveTooltip(last);
  state.SetLabel(announce ? "announcing" : "island frame");
}
BENCHMARK(BM_InterstitialIslandFrame)->Arg(0)->Arg(1)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
