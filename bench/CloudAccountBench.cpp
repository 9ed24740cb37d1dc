// The cloud account's start-up, from readiness to INITIALIZED, with the
// anonymous sign-in on the local cloud over loopback, beside a start without
// a cloud (which settles at once); and the per-frame reload check, which must
// not allocate. The start-ups run a set number of times: each ends with the
// save on quit, which the timing leaves out.
#include <benchmark/benchmark.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "BenchEngine.h"
#include "framework/services/MonoService.h"
#include "platform/cloud/CloudClient.h"
#include "platform/cloud/server/CloudServer.h"
#include "platform/local_services/EventLog.h"
#include "tests/support/AccountServices.h"
#include "tests/support/AllocationCounting.h"

namespace {

struct Cloud {
  explicit Cloud(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir / "server");
    server = std::make_unique<cloud_server::CloudServer>(
        "bench-key-0123456789", std::make_shared<local_services::EventLog>(dir / "server" / "events.jsonl"));
    std::string error;
    started = server->Start(error);
  }
  std::unique_ptr<cloud_server::CloudServer> server;
  bool started = false;
};

// The services the account stands on, over the engine's data folder.
struct Account {
  Account(BenchEngine& engine, cloud_server::CloudServer* server) {
    mono = std::make_unique<MonoService>();
    mono->OnInit();
    engine->Frame();
    if (server != nullptr) {
      client = std::make_unique<cloud::CloudClient>(
          cloud::CloudSettings{server->url(), server->key(), engine->resources().root() / "google-services.json",
                               [this](std::function<void()> action) {
                                 std::lock_guard lock(mutex);
                                 posted.push_back(std::move(action));
                               }});
    }
    firebase = std::make_unique<FirebaseService>(client.get());
    while (server != nullptr && !firebase->IsFirebaseReady())
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    services = std::make_unique<testing_support::AccountServices>(mono.get(), firebase.get(), AnalyticsAdapterMap(),
                                                                  /*verbose=*/false);
    auth = services->auth.get();
  }
  // Starts the service and runs frames and completions until it reports
  // INITIALIZED; the seconds that took.
  double TimeToInitialized(BenchEngine& engine) {
    const auto start = std::chrono::steady_clock::now();
    auth->OnInit();
    Settle(engine);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  // Frames and completions until the service reports INITIALIZED.
  void Settle(BenchEngine& engine) {
    while (auth->GetStatus() != ServiceStatus::INITIALIZED) {
      std::deque<std::function<void()>> now;
      {
        std::lock_guard lock(mutex);
        now.swap(posted);
      }
      for (auto& action : now) action();
      engine->Frame();
    }
  }

  std::mutex mutex;
  std::deque<std::function<void()>> posted;
  std::unique_ptr<MonoService> mono;
  std::unique_ptr<cloud::CloudClient> client;
  std::unique_ptr<FirebaseService> firebase;
  std::unique_ptr<testing_support::AccountServices> services;
  FirebaseAuthService* auth = nullptr;
};

void BM_CloudAccountStartWithAnonymousSignIn(benchmark::State& state) {
  BenchEngine engine(true);
  Cloud cloud(engine.dataDir() / "cloud-host");
  if (!cloud.started) return state.SkipWithError("the cloud server did not start");
  for (auto _ : state) {
    std::filesystem::remove(engine.dataDir() / FirebaseAuthService::SessionFileName);
    Account account(engine, cloud.server.get());
    state.SetIterationTime(account.TimeToInitialized(engine));
    if (!account.auth->IsLoggedIn()) state.SkipWithError("the anonymous sign-in failed");
  }
}
BENCHMARK(BM_CloudAccountStartWithAnonymousSignIn)->Iterations(100)->UseManualTime()->Unit(benchmark::kMillisecond);

// The baseline: no cloud, so the service settles in the state Waiting.
void BM_CloudAccountStartWithoutCloud(benchmark::State& state) {
  BenchEngine engine(true);
  for (auto _ : state) {
    Account account(engine, nullptr);
    state.SetIterationTime(account.TimeToInitialized(engine));
  }
}
BENCHMARK(BM_CloudAccountStartWithoutCloud)->Iterations(100)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CloudAccountReloadCheckPerFrame(benchmark::State& state) {
  BenchEngine engine(true);
  Cloud cloud(engine.dataDir() / "cloud-host");
  if (!cloud.started) return state.SkipWithError("the cloud server did not start");
  Account account(engine, cloud.server.get());
  account.auth->OnInit();
  account.Settle(engine);
  std::int64_t allocated = 0;
  for (auto _ : state) {
    const AllocationCounter counter;
    for (int i = 0; i < 1000; ++i) account.auth->OnUpdate();
    allocated += counter.allocations();
  }
  state.counters["allocs_per_1000_checks"] =
      benchmark::Counter(static_cast<double>(allocated), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CloudAccountReloadCheckPerFrame);

// An e-mail link with its verification e-mail, from the call to the caller's
// success, on a fresh anonymous account each time; beside it, the mean frame
// while the link runs and the mean idle frame of the same account after it.
void BM_CloudAccountEmailLinkWithVerification(benchmark::State& state) {
  BenchEngine engine(true);
  Cloud cloud(engine.dataDir() / "cloud-host");
  if (!cloud.started) return state.SkipWithError("the cloud server did not start");
  double busyFrames = 0;
  double busySeconds = 0;
  double idleSeconds = 0;
  int n = 0;
  for (auto _ : state) {
    std::filesystem::remove(engine.dataDir() / FirebaseAuthService::SessionFileName);
    Account account(engine, cloud.server.get());
    account.TimeToInitialized(engine);
    bool done = false;
    const auto start = std::chrono::steady_clock::now();
    account.auth->LinkWithEmail(
        "bench" + std::to_string(n++) + "@example.test", "bench-password", [&] { done = true; },
        [&](FirebaseAuthError, const std::string&, const std::optional<FirebaseCredential>&) { done = true; });
    int frames = 0;
    while (!done) {
      std::deque<std::function<void()>> now;
      {
        std::lock_guard lock(account.mutex);
        now.swap(account.posted);
      }
      for (auto& action : now) action();
      const auto frameStart = std::chrono::steady_clock::now();
      engine->Frame();
      busySeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count();
      ++frames;
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (!account.auth->IsEmailLoggedIn()) state.SkipWithError("the link failed");
    busyFrames += frames;
    const auto idleStart = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) engine->Frame();
    idleSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - idleStart).count();
  }
  if (busyFrames > 0) {
    state.counters["frame_us_during_link"] = busySeconds * 1e6 / busyFrames;
    state.counters["frame_us_idle"] = idleSeconds * 1e6 / busyFrames;
  }
}
BENCHMARK(BM_CloudAccountEmailLinkWithVerification)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
