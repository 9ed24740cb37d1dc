// The game-server client against isles-gameserver on loopback: sequential
// and concurrent RPCs of 1 KB, beside raw HTTP POSTs of the same size to the
// test loopback server, and the server's time from start to its port line.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gameserver/Client.h"
#include "tests/platform/http/LoopbackServer.h"
#include "tests/support/GameServerProcess.h"

namespace {

using testing_support::GameServerProcess;

const std::string kKilobyte(1024, 'k');

struct Served {
  GameServerProcess process;
  std::unique_ptr<gs::Client> client;
  gs::SessionPtr session;

  explicit Served(int replies) {
    gs::ClientSettings settings;
    settings.allowInsecureLoopback = true;
    client = std::make_unique<gs::Client>(process.Params(), settings);
    session = client->AuthenticateDevice("bench-device").Wait();
    nlohmann::json queue = nlohmann::json::array();
    for (int i = 0; i < replies; ++i) queue.push_back({{"body", kKilobyte}});
    process.Script("rpc/echo", queue);
  }
};

void BM_GameServerSequentialRpcs(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Served served(1000);
    state.ResumeTiming();
    for (int i = 0; i < 1000; ++i)
      benchmark::DoNotOptimize(served.client->Rpc(served.session, "echo", kKilobyte).Wait());
  }
}
BENCHMARK(BM_GameServerSequentialRpcs)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GameServerConcurrentRpcs(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Served served(100);
    state.ResumeTiming();
    std::vector<async::Task<std::string>> calls;
    for (int i = 0; i < 100; ++i) calls.push_back(served.client->Rpc(served.session, "echo", kKilobyte));
    for (const auto& call : calls) benchmark::DoNotOptimize(call.Wait());
  }
}
BENCHMARK(BM_GameServerConcurrentRpcs)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RawHttpPostsToLoopback(benchmark::State& state) {
  testing_support::LoopbackServer server;
  server.server.Post(
      "/echo", [](const httplib::Request&, httplib::Response& res) { res.set_content(kKilobyte, "application/json"); });
  server.Start();
  http::HttpClient client;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      http::Request request;
      request.method = http::Method::Post;
      request.url = server.url("/echo");
      request.body = kKilobyte;
      async::Promise<void> done;
      client.Send(std::move(request), [done](const http::Transfer&) mutable { done.SetDone(); });
      done.GetTask().Wait();
    }
  }
}
BENCHMARK(BM_RawHttpPostsToLoopback)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GameServerStartToPortLine(benchmark::State& state) {
  for (auto _ : state) {
    GameServerProcess process;
    state.PauseTiming();
    process.Stop();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_GameServerStartToPortLine)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
