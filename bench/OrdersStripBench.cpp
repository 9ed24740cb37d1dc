#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/BenchEngine.h"
#include "ecs/Contexts.h"
#include "framework/utils/lists/ListController.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/game/world/orders/orders.ecs.h"
#include "platform/engine/GameObject.h"
#include "screens/SceneTypes.h"
#include "screens/world/OrdersPanel.h"
#include "screens/world/UIOrderAnimation.h"
#include "ui/panels/UIPanelLayer.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"

namespace {

// A frame of the UI scene with the orders strip showing four cards. With
// `animating`, every card plays its appear clip again as soon as it ends, so
// each frame rebuilds the strip's layout once per card.
void OrdersStripFrame(benchmark::State& state, bool animating) {
  BenchEngine engine;
  InstallSceneFiles(*engine);
  if (!engine->scenes().Load("UI")) {
    state.SkipWithError("the UI scene did not load");
    return;
  }
  Contexts& contexts = Contexts::sharedInstance();
  for (int i = 0; i < 4; ++i) {
    GameEntity* order = contexts.game().CreateEntity();
    order->AddOrder(OrderedMap<std::string, int32_t>{{"pa_cabbage", 3 + i}});
    order->isCustomerOrder(true);
  }
  UIControlModule* control = UIManager::GetModule<UIControlModule>();
  control->ShowPanel("orders_panel", nullptr);
  for (int i = 0; i < 30; ++i) engine->Frame();
  auto* panel = dynamic_cast<OrdersPanel*>(control->panelLayer->Find("orders_panel"));
  std::vector<UIOrderAnimation*> cards;
  for (size_t i = 0; panel && i < panel->listController->Length(); ++i)
    cards.push_back(panel->listController->Item(i).SceneObject()->GetComponent<UIOrderAnimation>());
  if (cards.size() != 4) {
    state.SkipWithError("the strip did not show four cards");
    return;
  }
  for (auto _ : state) {
    if (animating)
      for (UIOrderAnimation* card : cards)
        if (!card->IsAnimating()) card->Show(nullptr);
    engine->Frame();
  }
  control->HidePanel("orders_panel");
  for (int i = 0; i < 30; ++i) engine->Frame();
  contexts.Reset();
}

void BM_OrdersStripFrameAnimatingFourCards(benchmark::State& state) { OrdersStripFrame(state, true); }
// Baseline: the same four cards standing still.
void BM_OrdersStripFrameWithStillCards(benchmark::State& state) { OrdersStripFrame(state, false); }

}  // namespace

BENCHMARK(BM_OrdersStripFrameAnimatingFourCards);
BENCHMARK(BM_OrdersStripFrameWithStillCards);
