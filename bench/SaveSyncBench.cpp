// The older save sync's read of a 1 MiB saved game on the main thread: its
// bytes back into rows, and that with the recover rules run on them, beside
// reading the same rows from the cloud save's protobuf form.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "BenchEngine.h"
#include "framework/utils/Json.h"
#include "save/database/DatabaseUtils.h"
#include "services/accounts/cloud_save/SaveSyncHandlerService.h"
#include "services/accounts/cloud_save/SaveSyncServiceGooglePlay.h"
#include "services/accounts/cloud_save/SaveSyncUtils.h"

namespace {

constexpr size_t kSavedGameBytes = 1 << 20;

// Records of entity lists, as the game's chapter and world records hold
// them, with the core persistence of a played install, until the JSON form
// reaches 1 MiB.
DatabaseItems SavedRows() {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> entities(2, 32);
  DatabaseItems rows;
  SaveSyncUtils::SetToCorePersistence(rows, SaveSyncConstants::EventIndexKey, 900);
  SaveSyncUtils::SetToCorePersistence(rows, SaveSyncConstants::UserIdKey, "u-1");
  SaveSyncUtils::SetToCorePersistence(rows, SaveSyncServiceGooglePlay::GoogleIdKey, "g1");
  size_t bytes = 0;
  for (int i = 0; bytes < kSavedGameBytes; ++i) {
    Json list = Json::array();
    for (int e = entities(rng); e > 0; --e)
      list.push_back(Json{{"UniqueIdComponent", {{"id", "entity_" + std::to_string(e)}}},
                          {"PositionComponent", {{"x", e * 1.5}, {"y", -e}}}});
    SaveSyncUtils::SetToPersistence(rows, "record_" + std::to_string(i), list);
    bytes += list.dump().size() + 80;
  }
  return rows;
}

// The rows stamped with the running version, so the rules run to the end.
struct Fixture {
  Fixture() {
    engine->application().version = "1.8.2";
    rows = SavedRows();
    bytes = SaveSyncUtils::ToBytes(rows).first;
  }
  BenchEngine engine;
  DatabaseItems rows;
  std::string bytes;
};

void Counters(benchmark::State& state, size_t bytes, size_t rows) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.counters["KiB"] = static_cast<double>(bytes) / 1024;
  state.counters["rows"] = static_cast<double>(rows);
}

void BM_SaveSyncFromBytes(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) benchmark::DoNotOptimize(SaveSyncUtils::FromBytes(f.bytes));
  Counters(state, f.bytes.size(), f.rows.size());
}
BENCHMARK(BM_SaveSyncFromBytes)->Unit(benchmark::kMillisecond);

void BM_SaveSyncFromBytesAndRules(benchmark::State& state) {
  Fixture f;
  SaveSyncServiceGooglePlay sync(
      nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, [] { return true; },
      &SaveSyncHandlerService::GetAppVersionFallback, false, false);
  int64_t decided = 0;
  sync.OnRecoverResult += Event<const RecoverData&>::Handler::From(
      [&decided](const RecoverData& data) { decided += data.Status == RecoverStatus::ProgressRecover; }, &decided);
  for (auto _ : state) {
    const DatabaseItems cloud = SaveSyncUtils::FromBytes(f.bytes);
    sync.CheckRecoverWithCloudData("g1", 10, cloud, "u-0", "g1");
  }
  if (decided != state.iterations()) state.SkipWithError("the rules did not offer the recover");
  Counters(state, f.bytes.size(), f.rows.size());
}
BENCHMARK(BM_SaveSyncFromBytesAndRules)->Unit(benchmark::kMillisecond);

// Baseline: the same rows from the cloud save's protobuf form.
void BM_SaveSyncProtobufReadBaseline(benchmark::State& state) {
  Fixture f;
  const std::vector<uint8_t> proto = DatabaseUtils::SerializeWithProtobuf(f.rows);
  for (auto _ : state) benchmark::DoNotOptimize(DatabaseUtils::DeserializeWithProtobuf(proto));
  Counters(state, proto.size(), f.rows.size());
}
BENCHMARK(BM_SaveSyncProtobufReadBaseline)->Unit(benchmark::kMillisecond);

}  // namespace
