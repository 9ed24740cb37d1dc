#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchEngine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TypeRegistry.h"
#include "screens/SceneTypes.h"
#include "ui/frames/UIBase.h"
#include "ui/popups/UIPopupLayer.h"
#include "ui/registry/UIViews.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"
#include "ui/transitions/UIFadeTransition.h"
#include "ui/transitions/UIScaleTransition.h"

namespace {

// A popup shown and hidden with `panelCount` base panels open, in the real
// UI scene, and a frame; the popup's transitions end at once, so each hide
// completes in its call and every show and hide recomputes and applies the
// panel layout.
void ShowAndHidePopup(benchmark::State& state, int panelCount) {
  BenchEngine engine;
  InstallSceneFiles(*engine);
  if (!engine->scenes().Load("UI")) {
    state.SkipWithError("the UI scene did not load");
    return;
  }
  UIControlModule* control = UIManager::GetModule<UIControlModule>();
  engine::GameObject* popup = control->popupLayer->Find(UIViews::Popup::Settings.ID())->Instance();
  for (auto* fade : popup->GetComponentsInChildren<UIFadeTransition>(true))
    fade->appearData.duration = fade->disappearData.duration = 0;
  for (auto* scale : popup->GetComponentsInChildren<UIScaleTransition>(true))
    scale->appearData.duration = scale->disappearData.duration = 0;
  PanelLayout base;
  for (const UIViews::Entry& entry : UIViews::Entries())
    if (!entry.isPopup && static_cast<int>(base.size()) < panelCount) base.insert_or_assign(entry.id, nullptr);
  control->SetBasePanels(base, true);
  engine->Frame();
  for (auto _ : state) {
    UIViews::Popup::Settings.Show();
    UIViews::Popup::Settings.Hide();
    // Ended routines leave the scheduler at the next frame.
    engine->Frame();
  }
  benchmark::DoNotOptimize(control->popupLayer->HasActivePopup());
  UIViews::Popup::Settings.ClearShown();
}

void BM_PopupShowAndHideOver10Panels(benchmark::State& state) { ShowAndHidePopup(state, 10); }
// Baseline: the same show and hide with no panels to lay out.
void BM_PopupShowAndHideWithoutPanels(benchmark::State& state) { ShowAndHidePopup(state, 0); }

}  // namespace

BENCHMARK(BM_PopupShowAndHideOver10Panels);
BENCHMARK(BM_PopupShowAndHideWithoutPanels);
