/*
 * Compares logging 10,000 lines to a console logger that has one subscriber with appending the
 * same lines to a plain string. Both sides take their lines from one prebuilt list, so making the
 * text is not timed. Items are lines, which makes the two rates comparable.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "devtools/console/VelkConsoleLogger.h"

namespace {

constexpr int kLines = 10'000;

const std::vector<std::string>& Lines() {
  static const std::vector<std::string> lines = [] {
    std::vector<std::string> out;
    for (int i = 0; i < kLines; ++i) out.push_back("[Engine] order " + std::to_string(i) + " is ready for pickup");
    return out;
  }();
  return lines;
}

// A screen that shows the latest text it got.
struct Shown {
  // Keeps just the length, so the subscriber itself adds next to nothing to the logger's time.
  void OnLogChanged(const VelkConsoleLogger&, const std::string& text) { size = text.size(); }
  size_t size = 0;
};

// 10,000 lines into a fresh console text with one subscriber.
void BM_ConsoleLoggerLog(benchmark::State& state) {
  const std::vector<std::string>& lines = Lines();
  for (auto _ : state) {
    // Made anew in each pass, so every pass pays for growing the text from empty.
    VelkConsoleLogger logger;
    Shown shown;
    logger.OnLogChanged += {&shown, &Shown::OnLogChanged};
    for (const std::string& line : lines) logger.Log(line);
    benchmark::DoNotOptimize(shown.size);
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}

// The baseline: the same lines appended to a string.
void BM_ConsoleLoggerLogBaselineAppend(benchmark::State& state) {
  const std::vector<std::string>& lines = Lines();
  for (auto _ : state) {
    // No reserve, so the baseline pays for regrowth too.
    std::string text;
    for (const std::string& line : lines) {
      text += line;
      text += '\n';
    }
    benchmark::DoNotOptimize(text.data());
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}

BENCHMARK(BM_ConsoleLoggerLog)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConsoleLoggerLogBaselineAppend)->Unit(benchmark::kMicrosecond);

}  // namespace
