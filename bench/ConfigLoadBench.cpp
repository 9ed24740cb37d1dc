// Configuration load at start-up: every data file of the shipped content read
// into configuration entities, with every loading step (script calls, cron
// texts, dates, cost texts) run.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchEngine.h"
#include "app/scripting/ScriptFunctionTable.h"
#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/utils/Json.h"
#include "generated/ConfigContext.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace {

// Holds the text of each indexed file in memory, so that the timed loop parses and builds entities
// but reads nothing from disk.
struct ContentEnvironment {
  ContentEnvironment() {
    // Must come before the first load, because loading runs the script calls found in the data.
    ScriptFunctionTable::RegisterAll();
    const Json index = Json::parse(*engine->resources().LoadText("Data/Index"));
    for (const auto& name : index["dataFiles"])
      files.push_back(*engine->resources().LoadText("Data/" + name.get<std::string>()));
  }
  BenchEngine engine;
  std::vector<std::string> files;
};

void LoadAll(benchmark::State& state, const std::vector<std::string>& files) {
  int64_t bytes = 0;
  for (const auto& f : files) bytes += static_cast<int64_t>(f.size());
  size_t records = 0;
  for (auto _ : state) {
    // Empties the contexts before each pass, so records don't pile up from one pass to the next.
    // The time for this is part of the result.
    Contexts::sharedInstance().Reset();
    for (const std::string& file : files) ConfigManager::LoadJsonData(file);
    // Overwritten each pass, so it ends as the count of one load, not a sum.
    records = Contexts::sharedInstance().config().count();
  }
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["records"] = static_cast<double>(records);
  // The contexts are shared by the whole process, so the last pass's records are dropped here.
  Contexts::sharedInstance().Reset();
}

void BM_LoadDefaultContent(benchmark::State& state) {
  ContentEnvironment environment;
  LoadAll(state, environment.files);
}
BENCHMARK(BM_LoadDefaultContent)->Unit(benchmark::kMicrosecond);

}  // namespace
