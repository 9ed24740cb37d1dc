// What a signed panel request costs: the headers with bcrypt at cost 10 on
// the worker, beside the nonce and the hashed text alone; and a frame while
// three requests are in flight (held by the local panel), beside an idle
// frame of the same bridge; and the start-of-run survey list, read on the main
// thread and on a worker.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "framework/services/MonoService.h"
#include "platform/engine/Concat.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessBackend.h"
#include "platform/engine/Log.h"
#include "platform/local_services/EventLog.h"
#include "platform/panel/server/PanelServer.h"
#include "services/engagement/panel/BaseResponse.h"
#include "services/engagement/panel/HttpClient.h"
#include "services/engagement/panel/JsonSerializationOption.h"
#include "services/engagement/panel/StringUtils.h"
#include "services/engagement/panel/VelkBackendAuthService.h"
#include "services/engagement/surveys/SurveyModels.h"

namespace {

using backend_http::VelkBackendAuthService;

// One key for both sides: the panel server is constructed with it and the request headers are made
// from it, so the two must change together.
const std::string kKey = "Bench_key*012345678";

// A started headless engine over a data folder of its own.
class BenchEngine {
 public:
  BenchEngine() {
    engine::Log::SetConsoleOutput(false);
    // The process id in the folder name keeps two benches that run at the same time out of each
    // other's data.
    dir_ = std::filesystem::temp_directory_path() / engine::Concat("isles-panel-bench-", std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    engine::EngineConfig config;
    config.dataDir = dir_;
    config.randomSeed = false;
    engine_ = std::make_unique<engine::Engine>(config, std::make_unique<engine::HeadlessBackend>());
    std::string error;
    engine_->Start(error);
  }
  // The engine goes first, so that its data folder is removed only once nothing of the engine is
  // left to use it. The error_code overload keeps a failed removal from throwing out of the
  // destructor.
  ~BenchEngine() {
    engine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // Lets engine->Frame() reach the engine itself, while the wrapper's own dataDir() is called with
  // a dot.
  engine::Engine* operator->() { return engine_.get(); }
  const std::filesystem::path& dataDir() const { return dir_; }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<engine::Engine> engine_;
};

// Times the whole round trip: handing the work over, the hashing, and noticing that it is done.
// The wait yields instead of sleeping, so no sleep interval is added to the result. The time
// argument is in milliseconds and fixed, so each iteration signs the same moment.
void BM_PanelHeadersOnTheWorker(benchmark::State& state) {
  for (auto _ : state) {
    auto pending = VelkBackendAuthService::GetAuthHeadersAsync(kKey, 1767225600123);
    while (!pending->IsDone()) std::this_thread::yield();
    benchmark::DoNotOptimize(pending->Get().token);
  }
}

// Does the cheap part on the calling thread: a fresh nonce and the joined text that would be
// hashed. Set beside the benchmark above, it shows how much of a signed request is bcrypt and the
// hand-over.
void BM_PanelHeadersWithoutBcrypt(benchmark::State& state) {
  for (auto _ : state) {
    const std::string nonce = backend_http::StringUtils::GetRandomStringWithLength(32);
    std::string data = VelkBackendAuthService::CreateHashData("1767225600123", nonce, kKey);
    benchmark::DoNotOptimize(data);
  }
}

// A bridge and a panel that holds every request for a minute.
struct Panel {
  explicit Panel(BenchEngine& engine) {
    log = std::make_shared<local_services::EventLog>(engine.dataDir() / "events.jsonl");
    server = std::make_unique<panel_server::PanelServer>(kKey, log);
    // The requests are signed with the engine's wall clock, so the panel is given the same time
    // before it starts.
    server->SetClock(engine->wallClock().Now());
    std::string error;
    server->Start(error);
    mono.OnInit();
    client =
        std::make_unique<backend_http::HttpClient>(std::make_unique<backend_http::JsonSerializationOption>(), &mono);
  }
  // The client goes first because it was given a pointer to mono, which therefore has to be shut
  // down last. The whole Panel must also go before its BenchEngine, whose folder holds the event
  // log.
  ~Panel() {
    client.reset();
    server.reset();
    mono.OnDestroy();
  }
  // Starts n requests and runs frames until they are on the wire (the panel
  // answers one connection at a time, so it holds the first and the others
  // wait behind it).
  void Hold(BenchEngine& engine, int n) {
    // Set before any request leaves, so that the very first one is already held.
    server->StallNext(60000, n);
    // The wall clock counts seconds and the headers take whole milliseconds: 12.3456 s becomes
    // 12346.
    const long long now = std::llround(engine->wallClock().Now() * 1000.0);
    for (int i = 0; i < n; ++i)
      client->Get<backend_http::BaseResponse>(
          server->url() + "/crm/abtests?filters.bundle_id=org.isles.game&page_size=1&page_number=1",
          VelkBackendAuthService::GetAuthHeadersAsync(kKey, now), 20, true, {}, {});
    const auto settle = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    // Both conditions must be met: the panel has seen a request, and half a second has passed for
    // the others to go out. If the first arrives after 10 ms the loop still runs for 500 ms; if it
    // takes 800 ms, the loop runs that long. The frames in between keep the engine and client
    // moving.
    while (server->RequestCount() < 1 || std::chrono::steady_clock::now() < settle) {
      engine->Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  std::shared_ptr<local_services::EventLog> log;
  std::unique_ptr<panel_server::PanelServer> server;
  MonoService mono;
  std::unique_ptr<backend_http::HttpClient> client;
};

void Frames(benchmark::State& state, int inFlight) {
  // The engine is declared before the panel so that it is destroyed after it.
  BenchEngine engine;
  Panel panel(engine);
  // Hold is skipped for zero requests: with nothing sent, its wait for a first request would not
  // end. It runs outside the timed loop, so the settling is not measured.
  if (inFlight > 0) panel.Hold(engine, inFlight);
  for (auto _ : state) engine->Frame();
  // Read after the last frame, this shows whether the requests were still pending throughout; 3 is
  // expected in the busy case and 0 in the idle one.
  state.counters["in_flight"] = static_cast<double>(panel.client->InFlight());
}

void BM_PanelFrameThreeInFlight(benchmark::State& state) { Frames(state, 3); }
void BM_PanelFrameIdle(benchmark::State& state) { Frames(state, 0); }

// The start-of-run survey list as the main thread reads it: 100 surveys of
// 20 questions with 4 options each, beside the bare reply every call carries.
std::string SurveyListText() {
  // Comes to 2,000 questions and 8,000 options. Only the survey ids and keys differ across the
  // list; question ids restart at q0 in each survey and option ids at o0 in each question.
  Json surveys = Json::array();
  for (int s = 0; s < 100; ++s) {
    Json questions = Json::array();
    for (int q = 0; q < 20; ++q) {
      Json options = Json::array();
      for (int o = 0; o < 4; ++o)
        options.push_back({{"id", engine::Concat("o", std::to_string(o))},
                           {"question_id", "q"},
                           {"text", "An option"},
                           {"order", o},
                           {"create_time", "2026-01-01T00:00:00Z"},
                           {"last_update_time", "2026-01-01T00:00:00Z"}});
      questions.push_back({{"id", engine::Concat("q", std::to_string(q))},
                           {"survey_id", "s"},
                           {"type", q % 5},
                           {"text", "How do you like the islands so far?"},
                           {"order", q},
                           {"is_required", true},
                           {"is_other_option_allowed", false},
                           {"options", options},
                           {"create_time", "2026-01-01T00:00:00Z"},
                           {"last_update_time", "2026-01-01T00:00:00Z"}});
    }
    surveys.push_back({{"id", engine::Concat("s", std::to_string(s))},
                       {"app_id", "org.isles.game"},
                       {"name", "Survey"},
                       {"key", engine::Concat("k", std::to_string(s))},
                       {"velk_script_str", "#AddCurrency()"},
                       {"start_text", "Hi"},
                       {"end_text", "Thanks"},
                       {"questions", questions},
                       {"participant_count", 12},
                       {"status", 1},
                       {"create_time", "2026-01-01T00:00:00Z"},
                       {"last_update_time", "2026-01-01T00:00:00Z"}});
  }
  return Json{{"ret_code", "0"}, {"msg", "ok"}, {"surveys", surveys}}.dump();
}

void BM_SurveyListParse(benchmark::State& state) {
  // The text is made before the loop, so only turning it into records is timed.
  const std::string text = SurveyListText();
  backend_http::JsonSerializationOption option;
  for (auto _ : state) {
    const ListSurveyRes reply = option.DeserializeObject<ListSurveyRes>(text);
    benchmark::DoNotOptimize(reply.Surveys.size());
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}

// The floor for the survey parse: the same deserializer on a reply with just the code and the
// message.
void BM_SurveyBareReplyParse(benchmark::State& state) {
  const std::string text = R"({"ret_code":"0","msg":"ok"})";
  backend_http::JsonSerializationOption option;
  for (auto _ : state) {
    const backend_http::BaseResponse reply = option.DeserializeObject<backend_http::BaseResponse>(text);
    benchmark::DoNotOptimize(reply.retCode.size());
  }
}

// The whole sync of that list through the panel client, as the main thread
// pays for it: the frames from the request to the reply in hand, without
// the waits between them. `onWorker` reads the reply off the main thread.
void SurveyListSync(benchmark::State& state, bool onWorker) {
  BenchEngine engine;
  Panel panel(engine);
  // The server takes the bare array, so the surveys are cut out of the full reply and written back
  // to text.
  const Json list = Json::parse(SurveyListText());
  panel.server->SetSurveys(list["surveys"].dump());
  const std::string url =
      panel.server->url() +
      "/surveys?filters.bundle_id=org.isles.game&filters.status=1&filters.version=" + engine->application().version +
      "&pageSize=100&pageNumber=1&filters.operating_system=1";
  // The longest step is kept over all iterations, while the time spent starts again at zero in
  // each one.
  double longest = 0;
  size_t listed = 0;
  for (auto _ : state) {
    // Either callback ends the wait, so a failed request can't hang the loop; if all of them fail,
    // the surveys counter stays at 0 instead of 100. The callbacks hold references to locals of
    // this iteration, which is sound because the iteration doesn't end before one of them has run.
    bool done = false;
    auto onSuccess = [&](const ListSurveyRes& reply) {
      listed = reply.Surveys.size();
      done = true;
    };
    auto onFailure = [&](const std::exception&) { done = true; };
    const long long now = std::llround(engine->wallClock().Now() * 1000.0);
    auto headers = VelkBackendAuthService::GetAuthHeadersAsync(kKey, now);
    double spent = 0;
    // Runs one step on the main thread and books its time twice: steps of 0.2, 3 and 0.1 ms give
    // 3.3 ms spent and a longest of 3 ms.
    auto timed = [&](const std::function<void()>& step) {
      const auto start = std::chrono::steady_clock::now();
      step();
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      spent += seconds;
      longest = std::max(longest, seconds);
    };
    // Starting the request counts as a step too, so the longest one may be this call and not a
    // frame.
    timed([&] {
      if (onWorker)
        panel.client->GetReadOnWorker<ListSurveyRes>(url, headers, 20, true, onSuccess, onFailure);
      else
        panel.client->Get<ListSurveyRes>(url, headers, 20, true, onSuccess, onFailure);
    });
    while (!done) {
      // The sleep stays outside the timed step: it gives the worker and the server time without
      // being charged to the main thread.
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      timed([&] { engine->Frame(); });
    }
    // In seconds, and used only because the two sync benchmarks are registered with UseManualTime;
    // without that the sleeps would be in the reported time.
    state.SetIterationTime(spent);
  }
  state.counters["surveys"] = static_cast<double>(listed);
  state.counters["longest_frame_ms"] = longest * 1000;
}

void BM_SurveyListSyncReadOnMainThread(benchmark::State& state) { SurveyListSync(state, false); }
void BM_SurveyListSyncReadOnWorker(benchmark::State& state) { SurveyListSync(state, true); }

BENCHMARK(BM_SurveyListParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SurveyListSyncReadOnMainThread)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SurveyListSyncReadOnWorker)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SurveyBareReplyParse)->Unit(benchmark::kMicrosecond);
// Reported in milliseconds, while the variant without bcrypt is in microseconds: mind the factor
// of 1,000 when comparing the two rows.
BENCHMARK(BM_PanelHeadersOnTheWorker)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PanelHeadersWithoutBcrypt)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PanelFrameThreeInFlight)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PanelFrameIdle)->Unit(benchmark::kMicrosecond);

}  // namespace
