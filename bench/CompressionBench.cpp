/*
 * Times packing and unpacking of one 1 MiB buffer with three compression types. Both benchmarks
 * get the type as a number that Types registers, and both share the input that SaveLikeData builds
 * on its first call. Throughput counts the uncompressed bytes in either direction, so the two
 * rates can be compared directly.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "framework/utils/compression/CompressionUtils.h"

namespace {

// 1 MiB shaped like a save: repeated JSON records with varying numbers.
const ByteArray& SaveLikeData() {
  static const ByteArray data = [] {
    ByteArray out;
    out.reserve(1 << 20);
    for (uint32_t n = 0; out.size() < (1u << 20); ++n) {
      // The growth value jumps instead of counting up: n = 1 gives 919 and n = 2 gives 838.
      const std::string record = "{\"id\":" + std::to_string(n) + ",\"plant\":\"wheat\",\"cell\":[" +
                                 std::to_string(n % 31) + "," + std::to_string(n % 17) +
                                 "],\"growth\":" + std::to_string((n * 7919) % 1000) + "},";
      // Stops at exactly 1 << 20 bytes, cutting the last record wherever the limit falls.
      for (char c : record)
        if (out.size() < (1u << 20)) out.push_back(static_cast<uint8_t>(c));
    }
    return out;
  }();
  return data;
}

void BM_Compress(benchmark::State& state) {
  const auto type = static_cast<CompressionType>(state.range(0));
  const ByteArray& input = SaveLikeData();
  size_t packed = 0;
  for (auto _ : state) {
    ByteArray out = CompressionUtils::Compress(type, input);
    packed = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
  // Packed size over input size, so lower is better: 0.25 means the output is a quarter of the
  // input.
  state.counters["ratio"] = static_cast<double>(packed) / static_cast<double>(input.size());
}

void BM_Decompress(benchmark::State& state) {
  const auto type = static_cast<CompressionType>(state.range(0));
  const ByteArray& input = SaveLikeData();
  // Packed once ahead of the loop, so only the unpacking is timed.
  const ByteArray packed = CompressionUtils::Compress(type, input);
  for (auto _ : state) {
    ByteArray out = CompressionUtils::Decompress(type, packed);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
}

void Types(benchmark::internal::Benchmark* b) {
  b->ArgName("type");
  for (auto type : {CompressionType::Zip, CompressionType::Gzip, CompressionType::SevenZip})
    b->Arg(static_cast<int64_t>(type));
  b->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_Compress)->Apply(Types);
BENCHMARK(BM_Decompress)->Apply(Types);
