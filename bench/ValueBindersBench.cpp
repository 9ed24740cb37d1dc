/*
 * Measures what it costs to carry a changed number from a view model to 200 UI elements. A view
 * model on the root object exposes two numbers by name; binders on its child elements name those
 * properties, and each iteration changes one number and announces it. The baseline writes the same
 * fills through stored function calls, with no view model or name lookup in between. All three
 * count one item per element and iteration, so their rates can be compared.
 */
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "bench/BenchEngine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/binders/UIImageBinders.h"
#include "ui/binders/UITextBinders.h"
#include "ui/binding/ViewModelBase.h"

namespace {

constexpr int kBinders = 200;

// The source the binders read. Its fields are reached by the names in the table below, so renaming
// one there means changing the binders' set-up too.
class ProgressViewModel final : public ViewModelBase {
  ENGINE_REFLECT(ProgressViewModel)
  int32_t current = 0;
  int32_t max = 1000;
};

const engine::FieldTable<ProgressViewModel>& ProgressViewModel::Fields() {
  // Built on the first call and shared by all instances afterwards.
  static const engine::FieldTable<ProgressViewModel> table = engine::FieldTable<ProgressViewModel>()
                                                                 .Inherit(ViewModelBase::Fields())
                                                                 .Field("current", &ProgressViewModel::current)
                                                                 .Field("max", &ProgressViewModel::max);
  return table;
}

// Returns the element inactive, so that a caller can add a binder and fill in its property names
// before the binder is enabled.
engine::GameObject* Element(engine::GameObject* root) {
  engine::GameObject* o = engine::GameObject::Create("Element", root);
  o->SetActive(false);
  o->AddComponent<ui::RectTransform>();
  return o;
}

// One announcement through 200 fill binders: each reads two numbers and
// writes an image's fill.
void BM_AnnouncementThrough200FillBinders(benchmark::State& state) {
  BenchEngine engine;
  engine::GameObject* root = engine::GameObject::Create("View");
  auto* viewModel = root->AddComponent<ProgressViewModel>();
  for (int i = 0; i < kBinders; ++i) {
    engine::GameObject* o = Element(root);
    o->AddComponent<ui::Image>();
    auto* binder = o->AddComponent<UIImageFillBinder>();
    binder->currentBindingProperty.name = "current";
    binder->maxBindingProperty.name = "max";
    // Activated last, once both property names are set.
    o->SetActive(true);
  }
  const std::string name = "current";
  for (auto _ : state) {
    // Wraps from 999 to 0 while max stays at 1000, so the fill runs from 0 to 0.999 and each
    // announcement carries a new value.
    viewModel->current = (viewModel->current + 1) % 1000;
    viewModel->OnPropertyChanged(name);
  }
  state.SetItemsProcessed(state.iterations() * kBinders);
}
BENCHMARK(BM_AnnouncementThrough200FillBinders);

// The same through 200 text binders formatting "{0}/{1}".
void BM_AnnouncementThrough200TextBinders(benchmark::State& state) {
  BenchEngine engine;
  engine::GameObject* root = engine::GameObject::Create("View");
  auto* viewModel = root->AddComponent<ProgressViewModel>();
  for (int i = 0; i < kBinders; ++i) {
    engine::GameObject* o = Element(root);
    o->AddComponent<ui::Text>();
    auto* binder = o->AddComponent<UITextBinder>();
    // The order gives the placeholders their numbers: {0} is current and {1} is max, so the first
    // announcement yields 1/1000.
    binder->bindProperties = {BindingProperty("current"), BindingProperty("max")};
    binder->format = "{0}/{1}";
    o->SetActive(true);
  }
  const std::string name = "current";
  for (auto _ : state) {
    viewModel->current = (viewModel->current + 1) % 1000;
    viewModel->OnPropertyChanged(name);
  }
  state.SetItemsProcessed(state.iterations() * kBinders);
}
BENCHMARK(BM_AnnouncementThrough200TextBinders);

// The baseline: 200 plain calls that write the same fills directly.
void BM_Baseline200PlainFillCalls(benchmark::State& state) {
  BenchEngine engine;
  engine::GameObject* root = engine::GameObject::Create("View");
  std::vector<ui::Image*> images;
  for (int i = 0; i < kBinders; ++i) images.push_back(Element(root)->AddComponent<ui::Image>());
  int32_t current = 0;
  const int32_t max = 1000;
  std::vector<std::function<void()>> calls;
  // Each call keeps its own image pointer by value, since the loop variable changes, but sees
  // current and max by reference, so it picks up the number set just before it runs.
  for (ui::Image* image : images)
    calls.emplace_back([&, image] { image->SetFillAmount(static_cast<float>(double(current) / double(max))); });
  for (auto _ : state) {
    current = (current + 1) % 1000;
    for (const auto& call : calls) call();
    benchmark::DoNotOptimize(images.front()->fillAmount());
  }
  state.SetItemsProcessed(state.iterations() * kBinders);
}
BENCHMARK(BM_Baseline200PlainFillCalls);

}  // namespace
