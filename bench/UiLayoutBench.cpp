// Layout rebuild and hit testing of a screen of a few hundred UI elements.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchEngine.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace {

using engine::GameObject;

// `rows` rows of a column, each a label and five buttons with icons: 12
// elements a row.
struct Screen {
  // Comes first so that it is running before the constructor creates objects and is destroyed
  // last.
  BenchEngine engine;
  ui::UiSystem* ui = nullptr;
  int elements = 0;

  explicit Screen(int rows) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<ui::Canvas>();
    canvas->AddComponent<ui::GraphicRaycaster>();
    GameObject* column = GameObject::Create("Column", canvas);
    auto* columnRect = column->AddComponent<ui::RectTransform>();
    // Anchors at opposite corners with no extra size stretch the column over the whole canvas.
    columnRect->SetAnchorMin({0, 0});
    columnRect->SetAnchorMax({1, 1});
    columnRect->SetSizeDelta({0, 0});
    auto* v = column->AddComponent<ui::VerticalLayoutGroup>();
    // The column sets its rows' width and height, so the rows are given no size of their own; the
    // labels and buttons inside them are.
    v->SetChildControlWidth(true);
    v->SetChildControlHeight(true);
    v->SetChildForceExpandWidth(true);
    v->SetSpacing(2);
    for (int r = 0; r < rows; ++r) {
      GameObject* row = GameObject::Create("Row", column);
      row->AddComponent<ui::RectTransform>();
      row->AddComponent<ui::HorizontalLayoutGroup>()->SetSpacing(4);
      GameObject* label = GameObject::Create("Label", row);
      label->AddComponent<ui::RectTransform>()->SetSizeDelta({120, 20});
      label->AddComponent<ui::Text>()->SetText("Row " + std::to_string(r));
      elements += 3;
      for (int b = 0; b < 5; ++b) {
        GameObject* button = GameObject::Create("Button", row);
        button->AddComponent<ui::RectTransform>()->SetSizeDelta({60, 20});
        button->AddComponent<ui::Image>();
        button->AddComponent<ui::Button>();
        GameObject* icon = GameObject::Create("Icon", button);
        icon->AddComponent<ui::RectTransform>()->SetSizeDelta({16, 16});
        // An icon lies on top of its button. Taking it out of raycasts leaves the button's own
        // image to receive the hit.
        icon->AddComponent<ui::Image>()->raycastTarget = false;
        elements += 2;
      }
    }
    // Fetched once the tree is built; the system belongs to the engine, so the pointer is good for
    // as long as this Screen lives.
    ui = &ui::UiSystem::Of(*engine);
  }
};

void BM_UiLayoutRebuild(benchmark::State& state) {
  Screen screen(static_cast<int>(state.range(0)));
  for (auto _ : state) screen.ui->Refresh();
  state.SetItemsProcessed(state.iterations() * screen.elements);
  state.counters["elements"] = screen.elements;
}
BENCHMARK(BM_UiLayoutRebuild)->Arg(25)->Arg(50);

void BM_UiHitTest(benchmark::State& state) {
  Screen screen(static_cast<int>(state.range(0)));
  // Lays the screen out once before timing, so that the hit tests run against final positions.
  screen.ui->Refresh();
  float y = 0;
  for (auto _ : state) {
    // Moves the point down a fixed line at x = 300 in steps of 7. The probes go 7, 14 and so on up
    // to 903, then back to 0, so they cover rows as well as the gaps between them instead of
    // repeating one spot.
    y = y > 900 ? 0 : y + 7;
    benchmark::DoNotOptimize(screen.ui->IsPointOverUI({300, y}));
  }
  state.counters["elements"] = screen.elements;
}
BENCHMARK(BM_UiHitTest)->Arg(25)->Arg(50);

}  // namespace
