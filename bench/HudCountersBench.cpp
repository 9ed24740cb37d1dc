// A reward burst of 20 flights for each of six currencies, created paused
// and then landed, under six HUD counters that each hold back their own
// currency's flights. The baseline runs the same burst with no counter.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchEngine.h"
#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "platform/engine/GameObject.h"
#include "screens/SceneTypes.h"
#include "screens/hud/CurrencyViewModel.h"
#include "ui/flying/CurrencyFlyingObjectData.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/system/UIManager.h"

namespace {

constexpr int kFlightsPerCurrency = 20;
const char* const kCurrencies[] = {"gold", "diamond", "energy", "xp", "star", "key"};

void RewardBurst(benchmark::State& state, bool withCounters) {
  BenchEngine bench;
  engine::Engine& e = *bench;
  // The scene files have to be in place before the UI scene is loaded, and the returned value is
  // held until the function ends.
  const auto format = InstallSceneFiles(e);
  e.scenes().Load("UI");
  Contexts& contexts = Contexts::sharedInstance();
  contexts.Reset();
  std::vector<CurrencyViewModel*> counters;
  // Each pass loads a one-entry config, for gold {"gold": {"CurrencyConfig": ...}}, and makes the
  // currency's entity with an amount of 1000.
  for (const char* id : kCurrencies) {
    // Every currency flies the same picture, so each counter scans them all.
    ConfigManager::LoadJsonData(std::string(R"({")") + id +
                                R"(": {"CurrencyConfig": {"floatingImageAsset": "Templates/Flying_gold"}}})");
    MetaEntity* entity = contexts.meta().CreateEntity();
    entity->AddUniqueId(id);
    entity->AddCurrency(1000);
    // The baseline skips only the counter; it keeps the same configs and entities, so the two runs
    // differ in nothing else.
    if (!withCounters) continue;
    auto* counter = engine::GameObject::Create(id)->AddComponent<CurrencyViewModel>();
    // The id is set before Initialize, which is also handed the same id as its binding value.
    counter->currencyId = id;
    counter->Initialize(BindingValue(std::string(id)));
    counters.push_back(counter);
  }
  auto* module = UIManager::GetModule<FlyingObjectModule>();
  std::vector<std::shared_ptr<CurrencyFlyingObjectData>> flights;
  for (auto _ : state) {
    // Releases the previous burst's records but keeps the vector's capacity. The last burst stays
    // in the list, so its size can be reported after the loop.
    flights.clear();
    for (const char* id : kCurrencies)
      for (int i = 0; i < kFlightsPerCurrency; ++i) {
        auto record = std::make_shared<CurrencyFlyingObjectData>("Templates/Flying_gold");
        record->currencyId = id;
        record->currencyAmount = 1;
        // No engine frame runs inside the loop and the flights start paused, so they stay in the
        // air until cancelled below. The record is moved into the list only after this call has
        // used it.
        module->CreateFlyingObject(record, /*createPaused=*/true);
        flights.push_back(std::move(record));
      }
    // Landing begins once the whole burst of 6 * 20 = 120 flights exists, so the first
    // cancellation happens with the other 119 still in flight.
    for (const auto& record : flights) module->CancelFlyingObject(record, false);
  }
  state.counters["counters"] = static_cast<double>(counters.size());
  state.counters["flights/burst"] = static_cast<double>(flights.size());
  // The counters go before the contexts are reset, while the currency entities they show still
  // exist.
  for (CurrencyViewModel* counter : counters) counter->Destroy();
  contexts.Reset();
}

void BM_RewardBurstWithoutCounters(benchmark::State& state) { RewardBurst(state, false); }
void BM_RewardBurstUnderSixCounters(benchmark::State& state) { RewardBurst(state, true); }
BENCHMARK(BM_RewardBurstWithoutCounters)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RewardBurstUnderSixCounters)->Unit(benchmark::kMicrosecond);

}  // namespace
