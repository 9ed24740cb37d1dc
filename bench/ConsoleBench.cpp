#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "BenchEngine.h"
#include "app/console/ConsoleCommandTable.h"
#include "devtools/console/VelkConsole.h"

namespace {

double consoleSum = 0;
void AddToSum(int32_t count, double amount) { consoleSum += count * amount; }

// A typed line through the console: tokens, conversion, the call, the echo
// and the history, which is flushed to the preferences file each time.
void BM_ConsoleExecuteTwoArguments(benchmark::State& state) {
  BenchEngine engine(/*withDataDir=*/true);
  VelkConsole::Destroy();
  VelkConsole::Instance().Initialize([](VelkConsoleBuilder& builder) {
    ConsoleCommandTable::RegisterAll(builder);
    builder.VelkConsoleCommand("add_to_sum", &AddToSum, {"count", "amount"});
  });
  VelkConsole& console = VelkConsole::Instance();
  int64_t lines = 0;
  for (auto _ : state) {
    console.Execute("add_to_sum 3 2.5");
    // The log only grows; keep it the size a session has.
    if (++lines % 1024 == 0) VelkConsoleLogger::Clear();
  }
  benchmark::DoNotOptimize(consoleSum);
  VelkConsole::Destroy();
  VelkConsoleLogger::Clear();
}
BENCHMARK(BM_ConsoleExecuteTwoArguments);

void BM_ConsoleDirectCallTwoArguments(benchmark::State& state) {
  int32_t count = 3;
  double amount = 2.5;
  for (auto _ : state) {
    benchmark::DoNotOptimize(count);
    benchmark::DoNotOptimize(amount);
    AddToSum(count, amount);
  }
  benchmark::DoNotOptimize(consoleSum);
}
BENCHMARK(BM_ConsoleDirectCallTwoArguments);

}  // namespace
