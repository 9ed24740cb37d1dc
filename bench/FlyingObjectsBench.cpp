// 300 currency particles in flight at once: each finished flight is replaced
// by a new one, so the frame always carries 300. The baseline runs the same
// frames with the same module and no flights. Allocations are the calls of
// the global operator new.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchEngine.h"
#include "framework/utils/pools/SceneObjectPool.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/AllocationCounting.h"
#include "ui/flying/CurrencyFlyingObject.h"
#include "ui/flying/FlyingObjectModule.h"

namespace {

using engine::GameObject;

constexpr int kFlights = 300;

// The benchmark library may call this several times with growing iteration counts, so each call
// builds its own engine, template, canvas and module and shares only the pool singleton, which is
// emptied on the way in and on the way out.
void FlyingFrame(benchmark::State& state, bool flying) {
  BenchEngine bench;
  engine::Engine& e = *bench;
  SceneObjectPool::Instance().Reset();
  e.resources().RegisterTemplate("Bench/Coin", [](GameObject* parent) {
    GameObject* o = GameObject::Create("Coin", parent);
    o->AddComponent<ui::RectTransform>()->SetSizeDelta({40, 40});
    auto* group = o->AddComponent<ui::CanvasGroup>();
    // The flight component gets its canvas group here, so a coin built from the template arrives
    // already wired.
    o->AddComponent<CurrencyFlyingObject>()->canvasGroup = engine::Ref<ui::CanvasGroup>(group);
    return o;
  });
  GameObject* canvas = GameObject::Create("UI");
  canvas->AddComponent<ui::Canvas>();
  canvas->AddComponent<ui::RectTransform>()->SetSizeDelta({800, 600});
  GameObject* layer = GameObject::Create("Default", canvas);
  auto* module = GameObject::Create("Flying")->AddComponent<FlyingObjectModule>();
  module->targetRoot = engine::Ref<GameObject>(canvas);
  module->layers = {{"Default", engine::Ref<GameObject>(layer)}};
  module->Initialize();
  module->RegisterTarget("HUD/gold", [] { return engine::Vec3{-300, 260, 0}; });

  std::vector<std::shared_ptr<FlyingObjectData>> records(kFlights);
  uint64_t started = 0;
  // A slot is refilled when it is still null or its record is marked destroyed. The first call
  // therefore launches 300 flights, and later calls launch only as many as have ended since.
  auto topUp = [&] {
    if (!flying) return;
    for (auto& record : records)
      if (!record || record->isDestroyed) {
        auto data = std::make_shared<CurrencyFlyingObjectData>("Bench/Coin");
        data->currencyId = "gold";
        data->currencyAmount = 1;
        data->targetId = "HUD/gold";
        // The running count spreads the starts over seven x positions, 0.500 to 0.506: flight 9
        // gives 9 % 7 = 2, so 0.502.
        data->startViewportPosition = {0.5f + 0.001f * static_cast<float>(started % 7), 0.4f, 0};
        module->CreateFlyingObject(data);
        record = std::move(data);
        ++started;
      }
  };
  // Warm-up: two seconds of flights fill the pool and the index lists.
  for (int i = 0; i < 120; ++i) {
    topUp();
    e.Frame();
  }

  // Warm-up launches are dropped from the count, because the allocation counter created next does
  // not see them and allocs/flight must divide matching numbers.
  started = 0;
  const AllocationCounter counter;
  for (auto _ : state) {
    topUp();
    e.Frame();
  }
  // Read before the counters below are filled, since adding entries to that map allocates too.
  const auto made = counter.allocations();
  state.counters["flights"] = flying ? kFlights : 0;
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(made) / state.iterations());
  // The baseline starts no flights, so this check also prevents a division by zero. The figure
  // includes the record made in topUp and the frame's other allocations.
  if (started > 0) state.counters["allocs/flight"] = static_cast<double>(made) / static_cast<double>(started);
  module->CancelAllFlyingObjects(true);
  SceneObjectPool::Instance().Reset();
}

void BM_FlyingCurrencies_Baseline(benchmark::State& state) { FlyingFrame(state, false); }
void BM_FlyingCurrencies(benchmark::State& state) { FlyingFrame(state, true); }
BENCHMARK(BM_FlyingCurrencies_Baseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FlyingCurrencies)->Unit(benchmark::kMicrosecond);

}  // namespace
