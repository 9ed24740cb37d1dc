// Script expressions: parsing a configuration's worth of them at load, and
// evaluating a nested reward expression as gameplay does.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchEngine.h"
#include "app/scripting/ScriptFunctionTable.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptFields.h"
#include "framework/script/VelkScript.h"
#include "framework/script/VelkScriptProperty.h"
#include "framework/utils/OrderedMap.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

// A reward in the shape of the game's: adds an amount of a currency to the
// evaluation's shared "currencies" output.
class BenchRewardFunction final : public AbstractVelkScriptFunction {
 public:
  // Both properties are resolved against the running evaluation by GetValue(data), so each may
  // hold a nested call instead of a constant, as both do in kReward.
  VelkScriptProperty<std::string> id;
  VelkScriptProperty<float> amount;

  // The reward leaves through the shared return data and the returned value stays empty. Because
  // the amount is added, several rewards of one currency in the same evaluation sum up.
  ScriptValue Execute(FunctionData* data) const override {
    auto& currencies = data->GetReturnData<OrderedMap<std::string, double>>("currencies");
    currencies[id.GetValue(data)] += amount.GetValue(data);
    return {};
  }

 protected:
  // These names are the argument keys of the script text, so they must match the "id" and "amount"
  // written in kReward.
  void DescribeFields(ScriptFields& fields) override { fields.Add("id", id).Add("amount", amount); }
};

// The engine member is constructed before the constructor body runs, so it exists when the
// functions are registered. Each benchmark creates this environment before it parses, since the
// expressions name these functions.
struct ScriptEnvironment {
  ScriptEnvironment() {
    ScriptFunctionTable::RegisterAll();
    VelkScript::AddFunction<BenchRewardFunction>("BenchReward");
  }
  BenchEngine engine;
};

// Five calls in one tree: the reward, one weighted pick and three random numbers. The inner
// bounds, 10 to 20 for the minimum and 30 to 40 for the maximum, do not overlap, so the outer
// minimum stays below its maximum.
constexpr const char* kReward =
    R"(#BenchReward("id":#WeightedRandom("elements":{"gold":5,"gems":1,"wood":3}),)"
    R"("amount":#RandomNumber("min":#RandomNumber("min":10,"max":20),"max":#RandomNumber("min":30,"max":40))))";

// The mix of a configuration: rewards with nested amounts, weighted picks,
// plain calls of game functions, lists of calls.
std::vector<std::string> ConfigurationExpressions(int count) {
  const std::vector<std::string> shapes = {
      kReward,
      R"(#AddCurrency("id":"gold","amount":#RandomNumber("min":10,"max":25)))",
      R"(#WeightedRandom("elements":{"wood":3,"stone":2,"iron":1,"crystal":0.5}))",
      R"(#RandomItem("rarity":"Rare","tag":"weapon","count":1))",
      R"(#AddCurrency("id":"gems","amount":5);#AddItem("id":"sword_01");#Print("text":"granted"))",
      R"(#TaskChainAdd("base":#GetPlayerLevel(),"add":3))",
      R"(#Print("text":"level up"))",
  };
  std::vector<std::string> out;
  out.reserve(static_cast<size_t>(count));
  // Takes the seven shapes in turn. For 2000 expressions that is 285 full rounds and five more, so
  // the first five shapes appear 286 times and the last two 285 times.
  for (int i = 0; i < count; ++i) out.push_back(shapes[static_cast<size_t>(i) % shapes.size()]);
  return out;
}

void BM_ParseConfigurationBatch(benchmark::State& state) {
  ScriptEnvironment environment;
  const auto expressions = ConfigurationExpressions(static_cast<int>(state.range(0)));
  int64_t bytes = 0;
  // The text size of one whole pass; it is multiplied by the iterations when the throughput is
  // set.
  for (const auto& e : expressions) bytes += static_cast<int64_t>(e.size());
  for (auto _ : state) {
    for (const auto& e : expressions) benchmark::DoNotOptimize(VelkScript::ParseFunctions(e));
  }
  // An item here is one expression, not one iteration, so a pass over the batch counts as 2000
  // items.
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_ParseConfigurationBatch)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_EvaluateNestedReward(benchmark::State& state) {
  ScriptEnvironment environment;
  const auto reward = VelkScript::ParseFunction(kReward);
  const bool seeded = state.range(0) != 0;
  for (auto _ : state) {
    // A fresh FunctionData for each evaluation keeps the "currencies" totals from piling up across
    // iterations; its construction is part of the measured time.
    FunctionData data;
    // The seeded run gives every iteration the same seed, while the other leaves the field at its
    // default.
    if (seeded) data.seed = 42;
    reward->Execute(&data);
    // Execute returns an empty value for a reward, so the return data is what must be kept from
    // being optimized away.
    benchmark::DoNotOptimize(data.returnData);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EvaluateNestedReward)->ArgName("seeded")->Arg(0)->Arg(1);

void BM_EvaluateRandomNumber(benchmark::State& state) {
  ScriptEnvironment environment;
  const auto number = VelkScript::ParseFunction(R"(#RandomNumber("min":1,"max":100))");
  // One FunctionData serves all iterations here, so the time is close to that of the call alone,
  // unlike in the nested reward.
  FunctionData data;
  for (auto _ : state) benchmark::DoNotOptimize(number->Execute(&data));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EvaluateRandomNumber);

}  // namespace
