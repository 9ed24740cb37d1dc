// What the backend's session core costs: the whole start-up against the
// game server (device login to INITIALIZED) beside the same three calls
// made with the raw client, and one watchdog frame and one time-module
// frame beside an empty listener call, with the allocations of each.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "backend/core/BackendService.h"
#include "framework/services/MonoService.h"
#include "framework/services/ThreadDispatcherService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessBackend.h"
#include "tests/support/AllocationCounting.h"
#include "tests/support/GameServerProcess.h"

namespace {

using testing_support::GameServerProcess;

std::filesystem::path ConfigFile() {
  const auto path = std::filesystem::temp_directory_path() / ("isles-session-bench-" + testing_support::RandomHex(8));
  std::ofstream(path) << R"({"modules":[{"id":"time","is_available":true,"config":{}},
                                         {"id":"server","is_available":true,"config":{}}]})";
  return path;
}

struct World {
  std::filesystem::path config = ConfigFile();
  GameServerProcess process{{"--config", config.string()}};
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<MonoService> mono;
  std::unique_ptr<ThreadDispatcherService> dispatcher;
  gs::ClientSettings settings;

  World() {
    engine::EngineConfig config;
    config.randomSeed = false;
    engine = std::make_unique<engine::Engine>(config, std::make_unique<engine::HeadlessBackend>(1.0 / 60.0));
    std::string error;
    engine->Start(error);
    mono = std::make_unique<MonoService>();
    mono->OnInit();
    dispatcher = std::make_unique<ThreadDispatcherService>(mono.get());
    dispatcher->OnInit();
    settings.allowInsecureLoopback = true;
  }
  ~World() {
    dispatcher.reset();
    mono.reset();
    engine.reset();
    std::error_code ec;
    std::filesystem::remove(config, ec);
  }
};

World& TheWorld() {
  static World world;
  return world;
}

void BM_BackendStartUp(benchmark::State& state) {
  World& w = TheWorld();
  for (auto _ : state) {
    backend::BackendService service(w.mono.get(), nullptr, nullptr, nullptr, w.dispatcher.get(), w.process.Params(),
                                    false, false, w.settings);
    service.OnInit();
    while (!service.IsInitialized()) std::this_thread::sleep_for(std::chrono::microseconds(50));
    state.PauseTiming();
    // Its clock's reply, so that no call is in flight when the client goes.
    while (!service.GetModule<backend::TimeModule>().IsTimeSynced())
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    w.engine->Frame();  // the listeners the second Init queued
    service.OnDestroy();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BackendStartUp)->Unit(benchmark::kMillisecond)->Iterations(30);

// The same calls with the raw client, one after the other.
void BM_RawStartUpCalls(benchmark::State& state) {
  World& w = TheWorld();
  gs::Client client(w.process.Params(), w.settings);
  for (auto _ : state) {
    gs::SessionPtr session = client.AuthenticateDevice("bench-" + testing_support::RandomHex(16)).Wait();
    benchmark::DoNotOptimize(client.Rpc(session, "HealthCheck").Wait());
    benchmark::DoNotOptimize(client.Rpc(session, "GetCurrentTime").Wait());
  }
}
BENCHMARK(BM_RawStartUpCalls)->Unit(benchmark::kMillisecond)->Iterations(30);

// Frames of 1/60 s: a check every 120th, with a valid session.
void BM_WatchdogFrame(benchmark::State& state) {
  World& w = TheWorld();
  gs::Client client(w.process.Params(), w.settings);
  backend::AuthModule auth(nullptr, nullptr, nullptr);
  auth.Init(&client, nullptr, nullptr, nullptr, nullptr).Wait();
  auth.LoginWithDeviceId("bench-watchdog-" + testing_support::RandomHex(8)).Wait();
  w.engine->Frame();
  int64_t allocations = 0;
  for (auto _ : state) {
    AllocationCounter counter;
    auth.OnUpdate();
    allocations += counter.allocations();
  }
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations) / state.iterations());
  auth.Destroy().Wait();
}
BENCHMARK(BM_WatchdogFrame);

void BM_TimeModuleFrame(benchmark::State& state) {
  World& w = TheWorld();
  gs::Client client(w.process.Params(), w.settings);
  gs::SessionPtr session = client.AuthenticateDevice("bench-time-" + testing_support::RandomHex(8)).Wait();
  backend::TimeModule time(nullptr);
  time.Init(&client, session, nullptr, nullptr, nullptr).Wait();
  while (!time.IsTimeSynced()) std::this_thread::sleep_for(std::chrono::microseconds(50));
  w.engine->Frame();
  int64_t allocations = 0;
  for (auto _ : state) {
    AllocationCounter counter;
    time.OnUpdate();
    allocations += counter.allocations();
  }
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations) / state.iterations());
  time.Destroy().Wait();
}
BENCHMARK(BM_TimeModuleFrame);

struct Empty {
  void OnUpdate() {}
};

// The floor: an update listener that does nothing, called the same way.
void BM_EmptyListenerFrame(benchmark::State& state) {
  Empty empty;
  const engine::Action action(&empty, &Empty::OnUpdate);
  int64_t allocations = 0;
  for (auto _ : state) {
    AllocationCounter counter;
    action();
    allocations += counter.allocations();
  }
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations) / state.iterations());
}
BENCHMARK(BM_EmptyListenerFrame);

}  // namespace
