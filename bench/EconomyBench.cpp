/*
 * Measures two paths of the game economy: one frame of the recharge, infinite currency, timer and
 * airdrop systems, and one run of a reward script followed by building its reward data. Both fill
 * the shared Contexts instance before the timed loop and reset it at the end, because the runs
 * that follow use the same instance. Argument 0 is the baseline in each, to be subtracted from the
 * other run to get the cost of the real work.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "BenchEngine.h"
#include "core/airdrop/AirdropTimerSystem.h"
#include "core/currencies/CurrencyRechargeSystem.h"
#include "core/currencies/InfiniteCurrencyTimerSystem.h"
#include "core/rewards/RewardHelper.h"
#include "core/rewards/RewardScriptFunctions.h"
#include "core/timers/TimerExtensions.h"
#include "core/timers/TimerSystem.h"
#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "framework/script/VelkScript.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/timers/timers.ecs.h"
#include "services/engagement/time/ITimeService.h"

namespace {

// Keeps frames alike whatever the real time is: Now and UtcNow stay at the default DateTime,
// DeltaTime is constant, and listeners are ignored, so no status change is ever reported.
class FixedClock final : public ITimeService {
 public:
  void OnInit() override {}
  void OnDestroy() override {}
  ServiceStatus GetStatus() override { return ServiceStatus::INITIALIZED; }
  void AddTimeStatusChangedListener(const Event<TimeStatus>::Handler&) override {}
  void RemoveTimeStatusChangedListener(const Event<TimeStatus>::Handler&) override {}
  DateTime Now() override { return {}; }
  DateTime UtcNow() override { return {}; }
  // Stepped by this much, a countdown of 1e9 takes 6e10 frames.
  float DeltaTime() override { return 1.0f / 60; }
  bool IsTimeSynced() override { return true; }
  void Reset() override {}
};

// One frame of the currency, timer and airdrop systems over `range(0)`
// timers; 0 is the baseline of the same systems with nothing to do.
void BM_EconomyFrame(benchmark::State& state) {
  BenchEngine engine;
  Contexts& contexts = Contexts::sharedInstance();
  FixedClock clock;
  for (int64_t i = 0; i < state.range(0); ++i) {
    GameEntity* entity = contexts.game().CreateEntity();
    // Long timers, so none expires while the benchmark runs.
    TimerExtensions::AddTimer(*entity, "t", 1e9f, false, TimerSkipData{});
  }
  // The systems receive the clock by pointer; it is declared before them and so outlives them.
  CurrencyRechargeSystem recharge(contexts, &clock);
  InfiniteCurrencyTimerSystem infinite(contexts, &clock);
  TimerSystem timers(contexts, &clock);
  AirdropTimerSystem airdrop(contexts, &clock, nullptr);
  airdrop.Initialize();
  for (auto _ : state) {
    recharge.Execute();
    infinite.Execute();
    timers.Execute();
    airdrop.Execute();
    timers.Cleanup();
  }
  contexts.Reset();
}
BENCHMARK(BM_EconomyFrame)->Arg(0)->Arg(1000);

// A level's reward script run and its reward data; the baseline parses
// nothing and builds the reward data of an empty record.
void BM_LevelRewardRun(benchmark::State& state) {
  BenchEngine engine;
  Contexts& contexts = Contexts::sharedInstance();
  // Registered ahead of the parse below, whose script refers to the function by this name.
  VelkScript::Registry().AddFunction<AddCurrencyVelkScriptFunction>("AddCurrency");
  // These are the two ids the script names; each gets a config entity and a meta entity under the
  // same id.
  for (const char* id : {"gold", "diamond"}) {
    ConfigEntity* config = contexts.config().CreateEntity();
    config->AddUniqueId(id);
    config->AddCurrencyConfig(0, "", "", "", "", "", 0);
    MetaEntity* currency = contexts.meta().CreateEntity();
    currency->AddUniqueId(id);
    currency->AddCurrency(0);
  }
  // Parsed once, before the loop and for both arguments, so neither run times the parser.
  const auto script = VelkScript::ParseFunctions(
      R"(#AddCurrency("currency":"gold","amount":150) #AddCurrency("currency":"diamond","amount":5))");
  const bool run = state.range(0) != 0;
  for (auto _ : state) {
    // A new record for each iteration keeps rewards from piling up; with argument 0 it holds
    // nothing but its source.
    FunctionData record;
    record.source = "player_level_up";
    if (run)
      for (const auto& function : script) function->Execute(&record);
    benchmark::DoNotOptimize(RewardHelper::GetRewardData(&record));
  }
  contexts.Reset();
}
BENCHMARK(BM_LevelRewardRun)->Arg(0)->Arg(1);

}  // namespace
