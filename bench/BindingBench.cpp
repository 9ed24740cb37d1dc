/*
 * Measures how a view model's property announcement reaches its binders, beside the same number of
 * plain function calls. The view model raises its count and announces the name; each binder
 * compares the name, reads the value through its BindingProperty and adds it to a sum. The
 * baseline does the same comparison and addition without the binding layer, so the difference is
 * what binding costs.
 */
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "bench/BenchEngine.h"
#include "platform/engine/GameObject.h"
#include "ui/binding/BindingProperty.h"
#include "ui/binding/UIBinderBase.h"
#include "ui/binding/ViewModelBase.h"

namespace {

constexpr int kBinders = 200;

class CounterViewModel final : public ViewModelBase {
  ENGINE_REFLECT(CounterViewModel)
  int32_t count = 0;
};

// Built once, at the first call, on top of the base class's fields. The name "count" must match
// the binder's property and the announced name.
const engine::FieldTable<CounterViewModel>& CounterViewModel::Fields() {
  static const engine::FieldTable<CounterViewModel> table =
      engine::FieldTable<CounterViewModel>().Inherit(ViewModelBase::Fields()).Field("count", &CounterViewModel::count);
  return table;
}

// Reads its value on every matching announcement, as the value binders do.
class CountBinder final : public UIBinderBase {
  ENGINE_REFLECT(CountBinder)
  BindingProperty property{"count"};
  // Wider than the count, because it adds up a value that grows with every iteration.
  int64_t sum = 0;
  void ViewModelBaseOnPropertyChanged(AViewModel*, const PropertyChangedEventArgs& args) override {
    // Announcements of other names stop here, before the cost of reading the value.
    if (args.propertyName != property.name) return;
    const BindingValue value = property.GetPropertyValue(viewModelBase.get());
    // The pointer is null when the value does not hold an int32_t; nothing is added then.
    if (const auto* v = value.get<int32_t>()) sum += *v;
  }
};

const engine::FieldTable<CountBinder>& CountBinder::Fields() {
  static const engine::FieldTable<CountBinder> table =
      engine::FieldTable<CountBinder>().Inherit(UIBinderBase::Fields());
  return table;
}

// One announcement reaching 200 binders bound to the announced name.
void BM_AnnouncementTo200Binders(benchmark::State& state) {
  BenchEngine engine;
  engine::GameObject* root = engine::GameObject::Create("ViewModel");
  auto* viewModel = root->AddComponent<CounterViewModel>();
  // The binders are created under the object that already carries the view model.
  for (int i = 0; i < kBinders; ++i) engine::GameObject::Create("Binder", root)->AddComponent<CountBinder>();
  const std::string name = "count";
  for (auto _ : state) {
    // Changed before the announcement, so the binders read the new value.
    ++viewModel->count;
    viewModel->OnPropertyChanged(name);
  }
  // One item is one binder reached, which makes the rate comparable with the baseline's calls.
  state.SetItemsProcessed(state.iterations() * kBinders);
}
BENCHMARK(BM_AnnouncementTo200Binders);

// The baseline: 200 plain std::function calls that read and add a value.
void BM_Baseline200FunctionCalls(benchmark::State& state) {
  // The lambdas hold count and sum by reference, so both are declared before the vector and
  // outlive it.
  int32_t count = 0;
  int64_t sum = 0;
  std::vector<std::function<void(const std::string&)>> calls;
  for (int i = 0; i < kBinders; ++i)
    calls.emplace_back([&](const std::string& name) {
      if (name == "count") sum += count;
    });
  const std::string name = "count";
  for (auto _ : state) {
    ++count;
    for (const auto& call : calls) call(name);
    // Keeps the optimiser from dropping the additions, whose result is not used otherwise.
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kBinders);
}
BENCHMARK(BM_Baseline200FunctionCalls);

}  // namespace
