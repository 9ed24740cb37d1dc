// One opening of the reward popup in the real UI scene: flights prepared for
// every entry, the popup shown with its cells counting up, then closed so
// the flights leave, and half a second of frames towards the counters. 5 entries of 20 flights
// each, beside the same opening with 1 entry of 1 flight as the baseline. The counters say how
// many root canvases an opening builds again, and how many of those are the panels' ("UI").
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchEngine.h"
#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/utils/OrderedMap.h"
#include "framework/utils/pools/SceneObjectPool.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"
#include "screens/SceneTypes.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/popups/RewardPopupProperties.h"
#include "ui/registry/UIViews.h"
#include "ui/rewards/RewardViewModel.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"

namespace {

constexpr const char* kRewardCurrencies[] = {"gold", "xp", "energy", "diamond", "star"};
constexpr int kFrames = 30;  // each for counting and for flying

void CountingRewardPopup(benchmark::State& state, int entries, double amount) {
  BenchEngine engine;
  InstallSceneFiles(*engine);
  SceneObjectPool::Instance().Reset();
  if (!engine->scenes().Load("UI") || !ConfigManager::LoadJsonFile("Data/Currencies")) {
    state.SkipWithError("the UI scene or the currencies did not load");
    return;
  }
  // The counters the flights go to.
  PanelLayout base;
  base.insert_or_assign("currency_panel", nullptr);
  UIManager::GetModule<UIControlModule>()->SetBasePanels(base, true);
  engine->Frame();
  auto* module = UIManager::GetModule<FlyingObjectModule>();
  ui::UiSystem& ui = ui::UiSystem::Of(*engine);
  const engine::GameObject* panels = engine->Find("UI");
  size_t inTheAir = 0;
  size_t flights = 0;
  size_t canvases = 0;
  size_t panelCanvases = 0;
  const auto frame = [&] {
    engine->Frame();
    for (const ui::Canvas* canvas : ui.rebuiltRoots()) {
      ++canvases;
      if (canvas->gameObject() == panels) ++panelCanvases;
    }
  };
  for (auto _ : state) {
    OrderedMap<std::string, RewardEntry> currencies;
    for (int i = 0; i < entries; ++i)
      currencies.insert_or_assign(kRewardCurrencies[i], RewardViewModel::FromAmount(amount));
    FlyingObjectHelper::CreateFlyingObjects(currencies);
    for (const auto& [id, entry] : currencies) flights += entry->flyingObjects.size();
    UIViews::Popup::Reward.Show([&currencies](RewardPopupProperties& p) {
      p.currencies = currencies;
      p.autoOpen = true;
    });
    for (int f = 0; f < kFrames; ++f) frame();
    UIViews::Popup::Reward.Hide();
    for (int f = 0; f < kFrames; ++f) frame();
    for (const auto& [id, entry] : currencies)
      for (const auto& flight : entry->flyingObjects)
        if (flight->gameObject && !flight->isDestroyed) ++inTheAir;
    module->CancelAllFlyingObjects(true);
  }
  state.counters["flights/opening"] = static_cast<double>(flights) / static_cast<double>(state.iterations());
  state.counters["flying/opening"] = static_cast<double>(inTheAir) / static_cast<double>(state.iterations());
  state.counters["canvases/opening"] = static_cast<double>(canvases) / static_cast<double>(state.iterations());
  state.counters["UI/opening"] = static_cast<double>(panelCanvases) / static_cast<double>(state.iterations());
  UIViews::Popup::Reward.ClearShown();
  SceneObjectPool::Instance().Reset();
  Contexts::sharedInstance().Reset();
}

void BM_RewardPopupCounting5x20(benchmark::State& state) { CountingRewardPopup(state, 5, 20); }
// Baseline: the same opening with one entry of one flight.
void BM_RewardPopupCounting1x1(benchmark::State& state) { CountingRewardPopup(state, 1, 1); }

}  // namespace

BENCHMARK(BM_RewardPopupCounting5x20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RewardPopupCounting1x1)->Unit(benchmark::kMillisecond);
