// What reading the user's tournaments costs: 20 tournaments with their
// groups and 100 records each, read into the records beside parsing the
// same text into a JSON tree alone.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "backend/core/BaseRes.h"
#include "backend/core/JsonModel.h"
#include "backend/modules/tournament/TournamentModels.h"

namespace {

using backend::tournament::TournamentInfo;
using backend::tournament::TournamentRecord;

// Derives the values from the loop indexes and one fixed start time, with no clock or random
// source, so the text made from them is the same on every run.
std::vector<TournamentInfo> MakeInfos() {
  std::vector<TournamentInfo> infos(20);
  const DateTime start = *DateTime::ParseIso("2026-01-01T00:00:00Z");
  for (int t = 0; t < 20; ++t) {
    TournamentInfo& info = infos[t];
    info.Tournament.Id = "cup-" + std::to_string(t);
    info.Tournament.Title = "Weekly cup " + std::to_string(t);
    info.Tournament.Description = "Harvest the most in a week";
    info.Tournament.Country.Name = "World Wide";
    info.Tournament.Country.Code = "WW";
    info.Tournament.StartSchedule = "0 0 * * 1";
    info.Tournament.CurrentStartTime = start;
    info.Tournament.CurrentEndTime = start.AddDays(7);
    info.Tournament.NextStartTime = start.AddDays(7);
    info.Tournament.MaxGroupSize = 100;
    info.TournamentGroup.Id = "group-" + std::to_string(t);
    info.TournamentGroup.TournamentId = info.Tournament.Id;
    info.TournamentGroup.TournamentEndTime = start.AddDays(7).ToIsoString();
    info.TournamentGroup.CreateTime = start.ToIsoString();
    for (int r = 0; r < 100; ++r) {
      TournamentRecord record;
      record.TournamentId = info.Tournament.Id;
      record.OwnerId = "user-" + std::to_string(r);
      record.Username = "player" + std::to_string(r);
      // The score needs 64 bits: 2^33 is 8,589,934,592, and the last record, r = 99, still has
      // 8,589,835,592. It falls by 1,000 a record, so the order of the list agrees with the ranks
      // 1 to 100.
      record.Score = (int64_t{1} << 33) - r * 1000;
      record.SubScore = r;
      record.NumScore = 3;
      record.Metadata = R"({"island":"north"})";
      // Both times grow with r, and the update is never before the creation: record 99 is created
      // 6,039 s after the start and updated at 6,633 s.
      record.CreateTime = start.AddSeconds(r * 61.0);
      record.UpdateTime = start.AddSeconds(r * 67.0);
      record.ExpiryTime = start.AddDays(7);
      record.Rank = r + 1;
      // The owner id is copied before the next line moves the record away; after that its strings
      // can't be relied on.
      info.TournamentGroup.UserIds.push_back(record.OwnerId);
      info.TournamentRecordsList.TournamentRecords.push_back(std::move(record));
    }
  }
  return infos;
}

// The reply as the server sends it.
const std::string& ReplyText() {
  // Built on the first call and kept from then on, so both benchmarks read the same bytes.
  static const std::string text = R"({"ret_code":"0","msg":"","data":)" + backend::WriteJson(MakeInfos()) + "}";
  return text;
}

void BM_ReadTournamentInfosIntoRecords(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(backend::ReadReply<std::vector<TournamentInfo>>(ReplyText()));
  // Set after the loop, when the iteration count is final; the library turns the total into bytes
  // per second, to be held against the baseline's rate.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(ReplyText().size()));
}
BENCHMARK(BM_ReadTournamentInfosIntoRecords)->Unit(benchmark::kMillisecond);

// The baseline: parsing the same text alone.
void BM_ParseTournamentInfosText(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Json::parse(ReplyText()));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(ReplyText().size()));
}
BENCHMARK(BM_ParseTournamentInfosText)->Unit(benchmark::kMillisecond);

}  // namespace
