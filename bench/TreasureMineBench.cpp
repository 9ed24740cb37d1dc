// The preview of a treasure-mine run of 40 taken chests (every chest's
// script in a sandbox run with its seed, summed into one reward record),
// beside its baseline: the same 40 scripts run straight, with nothing looked
// up by pool and id.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchEngine.h"
#include "core/config/ConfigManager.h"
#include "core/rewards/RewardHelper.h"
#include "core/rewards/RewardScriptFunctions.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/script/VelkScript.h"
#include "game/events/treasure_mine/TreasureMineExtensions.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "platform/engine/Concat.h"

namespace {

// Chests in the run. Both benchmarks execute this many scripts per iteration, so their times
// compare directly.
constexpr int kTaken = 40;

// Shared set-up of both benchmarks. The engine is the first member, so it is up before the
// constructor body runs and goes away after the destructor has reset the contexts.
struct Mine {
  Mine() {
    contexts.Reset();
    VelkScript::Registry().AddFunction<AddCurrencyVelkScriptFunction>("AddCurrency");
    std::string rewards;
    // Eight rewards, r0 to r7, alternate between diamond and gold with amounts 1 to 8: r0 gives 1
    // diamond, r1 gives 2 gold.
    for (int i = 0; i < 8; ++i)
      rewards += std::string(i ? "," : "") + "\"r" + std::to_string(i) + "\": \"#AddCurrency(\\\"currency\\\":\\\"" +
                 (i % 2 ? "gold" : "diamond") + "\\\",\\\"amount\\\":" + std::to_string(i + 1) + ")\"";
    ConfigManager::LoadJsonData(R"({"bench_pool": {"TreasureMineRewardPoolConfig": {"rarity": "bench", "rewards": {)" +
                                rewards + "}}}}");
    for (const char* id : {"gold", "diamond"}) {
      MetaEntity* currency = contexts.meta().CreateEntity();
      currency->AddUniqueId(id);
      currency->AddCurrency(0);
    }
    TreasureMineExtensions::CreateRun(contexts.meta(), 1);
    // Two chests share each key: 0 and 1 go under 1, 38 and 39 under 20. Reward ids repeat every
    // eight chests, so each is taken five times, for 80 diamonds and 100 gold in total.
    for (int i = 0; i < kTaken; ++i)
      contexts.meta().treasureMine().rewards[i / 2 + 1].push_back(
          {"bench", engine::Concat("r", std::to_string(i % 8)), i});
  }
  ~Mine() { contexts.Reset(); }

  BenchEngine engine;
  Contexts& contexts = Contexts::sharedInstance();
};

void BM_TreasureMineGetCurrentRewardsOf40(benchmark::State& state) {
  Mine mine;
  const TreasureMineComponent& run = mine.contexts.meta().treasureMine();
  for (auto _ : state) {
    RewardHelper::RewardData data = TreasureMineExtensions::GetCurrentRewards(run);
    benchmark::DoNotOptimize(data);
  }
}
BENCHMARK(BM_TreasureMineGetCurrentRewardsOf40);

void BM_TreasureMineBaseline40SandboxRuns(benchmark::State& state) {
  Mine mine;
  // The pool is found once, outside the timing; the reward id is still built and looked up for
  // each chest.
  const TreasureMineRewardPoolConfig* pool = TreasureMineExtensions::Pool("bench");
  for (auto _ : state) {
    RewardHelper::RewardData data;
    for (int i = 0; i < kTaken; ++i) {
      // A fresh record per script, with the chest's index as seed, keeps one run's results out of
      // the next.
      FunctionData record;
      record.isSandbox = true;
      record.seed = i;
      pool->rewardPool.at(engine::Concat("r", std::to_string(i % 8)))->Execute(&record);
      RewardHelper::GetRewardData(&record, data);
    }
    benchmark::DoNotOptimize(data);
  }
}
BENCHMARK(BM_TreasureMineBaseline40SandboxRuns);

}  // namespace
