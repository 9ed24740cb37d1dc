// The virtual grid while its list scrolls: the visibility update that runs
// once a frame after a scroll, over 10,000 entries, beside the same update
// when nothing moved.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "BenchEngine.h"
#include "framework/utils/lists/ListController.h"
#include "framework/utils/pools/ObjectTemplate.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "tests/support/AllocationCounting.h"
#include "ui/binders/UIVelkVirtualListBinder.h"
#include "ui/binding/ViewModelBase.h"
#include "ui/lists/VelkVirtualGridLayoutGroup.h"

namespace {

using engine::GameObject;

// In four columns this makes 2,500 rows, the figure the scroll range below is worked out from.
constexpr int32_t kEntries = 10000;

class BenchListViewModel final : public ViewModelBase {
  ENGINE_REFLECT(BenchListViewModel)
  std::vector<int32_t> items;
};

const engine::FieldTable<BenchListViewModel>& BenchListViewModel::Fields() {
  static const engine::FieldTable<BenchListViewModel> table = engine::FieldTable<BenchListViewModel>()
                                                                  .Inherit(ViewModelBase::Fields())
                                                                  .Field("items", &BenchListViewModel::items);
  return table;
}

// Stands for one pooled cell. An entry of -1 means that the cell shows nothing.
class BenchCellViewModel final : public ViewModelBase {
  ENGINE_REFLECT(BenchCellViewModel)
  int32_t entry = -1;
  void Initialize(const BindingValue& arg) override {
    // The pointer is null when the argument does not hold an int32_t, and the cell then counts as
    // empty.
    const int32_t* value = arg.get<int32_t>();
    entry = value ? *value : -1;
  }
  // Clears the entry so that a reused cell does not keep its former one.
  void Destroy() override { entry = -1; }
};

const engine::FieldTable<BenchCellViewModel>& BenchCellViewModel::Fields() {
  static const engine::FieldTable<BenchCellViewModel> table =
      engine::FieldTable<BenchCellViewModel>().Inherit(ViewModelBase::Fields());
  return table;
}

void ScrollUpdate(benchmark::State& state, bool scrolling) {
  BenchEngine bench;
  engine::Engine& e = *bench;
  // The cell is handed over inactive and with no automatic initialisation, so its entry stays -1
  // until Initialize is called.
  e.resources().RegisterTemplate("Bench/Cell", [](GameObject* parent) {
    GameObject* cell = GameObject::Create("Cell", parent);
    cell->SetActive(false);
    cell->AddComponent<ui::RectTransform>();
    cell->AddComponent<BenchCellViewModel>()->initializationMode = ViewModelInitializationMode::None;
    return cell;
  });
  GameObject* canvas = GameObject::Create("UI");
  canvas->AddComponent<ui::Canvas>();
  GameObject* view = GameObject::Create("Scroll", canvas);
  view->AddComponent<ui::RectTransform>()->SetSizeDelta({500, 600});
  auto* model = view->AddComponent<BenchListViewModel>();
  model->initializationMode = ViewModelInitializationMode::None;
  for (int32_t i = 0; i < kEntries; ++i) model->items.push_back(i);
  GameObject* content = GameObject::Create("Content", view);
  // Kept inactive until the list, binder and grid are all configured, so none of them starts half
  // set up.
  content->SetActive(false);
  auto* contentRect = content->AddComponent<ui::RectTransform>();
  // Pins the content to the top edge of the view at full width. With the pivot at the top as well,
  // a growing y moves it up and brings later rows into view.
  contentRect->SetAnchorMin({0, 1});
  contentRect->SetAnchorMax({1, 1});
  contentRect->SetPivot({0.5f, 1});
  auto* scroll = view->AddComponent<ui::ScrollRect>();
  scroll->content = contentRect;
  scroll->horizontal = false;
  content->AddComponent<ListController>()->templates = {ObjectTemplate::Load("Bench/Cell")};
  content->AddComponent<UIVelkVirtualListBinder>()->listBindingProperty.name = "items";
  auto* grid = content->AddComponent<VelkVirtualGridLayoutGroup>();
  grid->SetConstraint(VelkVirtualGridLayoutGroup::Constraint::FixedColumnCount);
  grid->SetConstraintCount(4);
  // Four cells of 120 with three gaps of 5 take 495 of the 500 available. A row takes 50 plus a
  // gap of 10, hence the 60 below.
  grid->SetCellSize({120, 50});
  grid->SetSpacing({5, 10});
  content->SetActive(true);
  // Lets the first layout happen before anything is scrolled or timed.
  e.Frame();

  // 2,500 rows of 60: a step of 37 shifts the rows in view most updates.
  const float bottom = 2500.0f * 60.0f - 600.0f;
  float top = 0;
  // One scroll step: moves the content by 37 and updates the grid at once. Past the bottom, at
  // 149,400, it starts again from the top.
  auto step = [&] {
    top += 37;
    if (top > bottom) top = 0;
    contentRect->SetAnchoredPosition({0, top});
    grid->ScrollUpdate();
  };
  // Warm-up: one pass over the whole list fills the pools.
  while (top + 37 <= bottom) step();
  // Back to the top, so that both variants start from the same position with filled pools.
  top = 0;
  contentRect->SetAnchoredPosition({0, 0});
  grid->ScrollUpdate();

  // Created after the warm-up, so that allocations made while filling the pools are not counted.
  const AllocationCounter counter;
  for (auto _ : state) {
    if (scrolling)
      step();
    else
      grid->ScrollUpdate();
    benchmark::DoNotOptimize(grid->visibleList().data());
  }
  // Read straight after the loop, before the counters below allocate entries of their own.
  const auto made = counter.allocations();
  state.counters["entries"] = kEntries;
  state.counters["cells"] = static_cast<double>(grid->visibleList().size());
  // Already divided by the iterations, so the counter needs no averaging flag.
  state.counters["allocs/update"] = benchmark::Counter(static_cast<double>(made) / state.iterations());
}

void BM_VirtualGridScrollUpdate_Baseline(benchmark::State& state) { ScrollUpdate(state, false); }
void BM_VirtualGridScrollUpdate(benchmark::State& state) { ScrollUpdate(state, true); }
BENCHMARK(BM_VirtualGridScrollUpdate_Baseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VirtualGridScrollUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
