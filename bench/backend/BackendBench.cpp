// What the backend's records cost over the raw client: a call whose reply
// is read into 100 records beside the client's own call of the same reply,
// and reading and writing that page beside parsing its text alone.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/core/AbstractBackendModule.h"
#include "backend/core/JsonModel.h"
#include "tests/support/GameServerProcess.h"

namespace {

using testing_support::GameServerProcess;

// Measures the work of turning server replies into typed records, first over real calls to a
// server process and then on text in memory. Each record type lists its fields with their JSON
// keys, and the backend's reader and writer are driven by that list. MakePage supplies the sample,
// PageText is its JSON and ReplyText wraps that JSON as a server reply; Served loads the server
// with such replies before the calls are timed. The in-memory benchmarks use the bare page,
// without the wrapper.
struct Entry {
  std::string user_id;
  std::optional<std::string> display_name;
  int64_t score = 0;
  int32_t rank = 0;
  bool online = false;
  DateTime updated;
  std::vector<std::string> tags;
  static constexpr auto kFields =
      std::make_tuple(backend::Field(&Entry::user_id, "user_id"), backend::Field(&Entry::display_name, "display_name"),
                      backend::Field(&Entry::score, "score"), backend::Field(&Entry::rank, "rank"),
                      backend::Field(&Entry::online, "online"), backend::Field(&Entry::updated, "updated"),
                      backend::Field(&Entry::tags, "tags"));
};

struct Page {
  std::vector<Entry> records;
  std::optional<std::string> cursor;
  static constexpr auto kFields =
      std::make_tuple(backend::Field(&Page::records, "records"), backend::Field(&Page::cursor, "cursor"));
};

// Entries are filled by position, so the values must follow the order in which Entry declares its
// members. Scores start at 2^40, beyond 32 bits, ranks run from 1 to 100, and the online flag
// alternates.
Page MakePage() {
  Page page;
  for (int i = 0; i < 100; ++i)
    page.records.push_back({"user-" + std::to_string(i),
                            "Player " + std::to_string(i),
                            (int64_t{1} << 40) + i,
                            i + 1,
                            i % 2 == 0,
                            DateTime{DateTime::kUnixEpochTicks + int64_t{i} * 12'345'678},
                            {"a", "b"}});
  page.cursor = "next";
  return page;
}

// Made once, on first use, by the same writer that BM_WritePageFromRecords times, so its size is
// also the number of bytes each pass of that benchmark writes.
const std::string& PageText() {
  static const std::string text = backend::WriteJson(MakePage());
  return text;
}
const std::string& ReplyText() {
  static const std::string text = R"({"ret_code":"0","msg":null,"data":)" + PageText() + "}";
  return text;
}

// The using-declaration makes SendRpc public here, so the benchmark can call it directly without a
// real module's method around it.
class BenchModule final : public backend::AbstractBackendModule {
 public:
  std::string GetModuleId() override { return "bench"; }
  using AbstractBackendModule::SendRpc;
};

constexpr int kCalls = 200;

// The members depend on those above them, and are destroyed in the opposite order: module and
// session first, then the client, then the server process.
struct Served {
  GameServerProcess process;
  std::unique_ptr<gs::Client> client;
  gs::SessionPtr session;
  BenchModule module;

  Served() {
    gs::ClientSettings settings;
    settings.allowInsecureLoopback = true;
    client = std::make_unique<gs::Client>(process.Params(), settings);
    session = client->AuthenticateDevice("bench-device-backend").Wait();
    // In batches: a control request holds at most a megabyte.
    for (int batch = 0; batch < kCalls / 20; ++batch) {
      nlohmann::json queue = nlohmann::json::array();
      for (int i = 0; i < 20; ++i) queue.push_back({{"body", ReplyText()}});
      // The name after "rpc/" has to match the call made by both benchmarks, or the queued replies
      // would not be the ones they receive.
      process.Script("rpc/ListLeaderboardRecords", queue);
    }
    module.Init(client.get(), session, nullptr, nullptr, nullptr, true).Wait();
  }
};

// Every iteration needs a new Served, since its queue holds just enough replies for the 200 calls.
// Starting the server, signing in and queueing happen with the timer paused. The calls run one
// after another, each waited for.
void BM_SendRpcPageIntoRecords(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Served served;
    state.ResumeTiming();
    for (int i = 0; i < kCalls; ++i)
      benchmark::DoNotOptimize(served.module.SendRpc<Page>(backend::RpcId::ListLeaderboardRecords()).Wait());
  }
  // One item is one call, so the rate can be read as calls per second.
  state.SetItemsProcessed(state.iterations() * kCalls);
}
// The count is fixed at 3 because each iteration starts a server, which the timer doesn't see;
// left to choose, the library could run far more of them.
BENCHMARK(BM_SendRpcPageIntoRecords)->Unit(benchmark::kMillisecond)->Iterations(3);

// The baseline: the client's own call of the same reply, its text untouched.
void BM_RawRpcPageText(benchmark::State& state) {
  // The set-up is the same as for the records, module included, so that only the way of calling
  // differs.
  for (auto _ : state) {
    state.PauseTiming();
    Served served;
    state.ResumeTiming();
    for (int i = 0; i < kCalls; ++i)
      benchmark::DoNotOptimize(served.client->Rpc(served.session, "ListLeaderboardRecords").Wait());
  }
  state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_RawRpcPageText)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReadPageIntoRecords(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(backend::ReadJson<Page>(PageText()));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(PageText().size()));
}
BENCHMARK(BM_ReadPageIntoRecords);

void BM_WritePageFromRecords(benchmark::State& state) {
  // Built before the loop, so only the writing is timed.
  const Page page = MakePage();
  for (auto _ : state) benchmark::DoNotOptimize(backend::WriteJson(page));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(PageText().size()));
}
BENCHMARK(BM_WritePageFromRecords);

// The baseline of both: parsing the same text into a JSON tree alone.
void BM_ParsePageText(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Json::parse(PageText()));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(PageText().size()));
}
BENCHMARK(BM_ParsePageText);

}  // namespace
