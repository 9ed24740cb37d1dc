// Opening the settings popup in the started game: its switches set from
// their settings, the account area and the login dot computed, shown for 30
// frames and closed for 30, beside the same opening of the community popup,
// a plain popup of the same scene, as the baseline.
#include <benchmark/benchmark.h>

#include "bench/BenchGame.h"
#include "platform/engine/Engine.h"
#include "ui/registry/UIViews.h"

namespace {

constexpr double kClock = 1798632000;  // 2026-12-30T12:00:00Z
constexpr int kFrames = 30;

void Opening(benchmark::State& state, UIPopupShortcut<UIPopupProperties>& popup) {
  BenchGame game(kClock);
  if (!game.loaded()) return state.SkipWithError("the game did not start");
  if (game.RunToIsland(600) < 0) return state.SkipWithError("the island was not reached");
  engine::Engine& e = game.engine();
  for (auto _ : state) {
    popup.Show();
    for (int f = 0; f < kFrames; ++f) e.Frame();
    popup.Hide();
    for (int f = 0; f < kFrames; ++f) e.Frame();
  }
  popup.ClearShown();
}

void BM_SettingsPopupOpening(benchmark::State& state) { Opening(state, UIViews::Popup::Settings); }
// Baseline: the community popup, opened the same way.
void BM_CommunityPopupOpening(benchmark::State& state) { Opening(state, UIViews::Popup::Discord); }

}  // namespace

BENCHMARK(BM_SettingsPopupOpening)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommunityPopupOpening)->Unit(benchmark::kMillisecond);
