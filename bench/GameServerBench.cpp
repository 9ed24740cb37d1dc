// The game-server client against isles-gameserver on loopback: sequential
// and concurrent RPCs of 1 KB, beside raw HTTP POSTs of the same size to the
// test loopback server, and the server's time from start to its port line;
// the socket's receive rate over 10,000 pushed notifications, and its
// write-and-acknowledge round trip of 1 KB beside the sequential RPCs.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/gameserver/Client.h"
#include "platform/gameserver/Socket.h"
#include "tests/platform/http/LoopbackServer.h"
#include "tests/support/GameServerProcess.h"

namespace {

using testing_support::GameServerProcess;

const std::string kKilobyte(1024, 'k');

struct Served {
  GameServerProcess process;
  std::unique_ptr<gs::Client> client;
  gs::SessionPtr session;

  // Starts the server process, signs a device in and scripts the echo replies. The callers pass as
  // many replies as they make RPCs: 1000 in sequence, 100 at once, and none for the socket
  // benchmarks.
  explicit Served(int replies) {
    gs::ClientSettings settings;
    settings.allowInsecureLoopback = true;
    client = std::make_unique<gs::Client>(process.Params(), settings);
    session = client->AuthenticateDevice("bench-device").Wait();
    // Made an array explicitly, because a default JSON value is null and would stay null with zero
    // replies.
    nlohmann::json queue = nlohmann::json::array();
    for (int i = 0; i < replies; ++i) queue.push_back({{"body", kKilobyte}});
    process.Script("rpc/echo", queue);
  }
};

void BM_GameServerSequentialRpcs(benchmark::State& state) {
  for (auto _ : state) {
    // Starting the process, signing in and scripting the replies stay off the clock.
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
    // The calls are all started before the first wait, so they overlap. The waiting loop then ends
    // when the slowest has answered, whatever order they finish in.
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
      // The callback holds its own copy of the promise, which completes the same task that the
      // next line waits on. Waiting inside the loop keeps one request in flight at a time, as in
      // the sequential RPCs.
      client.Send(std::move(request), [done](const http::Transfer&) mutable { done.SetDone(); });
      done.GetTask().Wait();
    }
  }
}
BENCHMARK(BM_RawHttpPostsToLoopback)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GameServerStartToPortLine(benchmark::State& state) {
  for (auto _ : state) {
    GameServerProcess process;
    // Only construction is timed; stopping the process is left out.
    state.PauseTiming();
    process.Stop();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_GameServerStartToPortLine)->Unit(benchmark::kMillisecond)->Iterations(10);

// From the first pushed notification's arrival to the last's.
void BM_SocketReceives10000Notifications(benchmark::State& state) {
  for (auto _ : state) {
    Served served(0);
    auto socket = served.client->NewSocket();
    std::mutex mutex;
    std::condition_variable done;
    int received = 0;
    std::chrono::steady_clock::time_point first, last;
    // Added before the socket connects, so no early push is missed. The mutex guards the count and
    // both times, which this handler shares with the waiting benchmark thread.
    socket->ReceivedNotification().Add([&](const gs::Notification&) {
      std::lock_guard lock(mutex);
      const auto now = std::chrono::steady_clock::now();
      // The old count is tested, so only the first arrival sets the start, while each arrival
      // moves the end. The span over 10,000 messages thus covers 9,999 gaps.
      if (received++ == 0) first = now;
      last = now;
      if (received == 10000) done.notify_all();
    });
    socket->Connect(served.session).Wait();
    served.process.Control("POST", "/control/notify",
                           {{"user_id", served.session->UserId()}, {"subject", "n{i}"}, {"count", 10000}});
    std::unique_lock lock(mutex);
    // The condition is checked under the lock before sleeping, so pushes that finished arriving
    // earlier are still noticed. After 60 seconds without the full count the run is marked as
    // failed instead of hanging.
    if (!done.wait_for(lock, std::chrono::seconds(60), [&] { return received == 10000; }))
      state.SkipWithError("the pushes did not all arrive");
    // The benchmark is registered with manual time, so this span is the measured time, not the
    // loop's own duration.
    state.SetIterationTime(std::chrono::duration<double>(last - first).count());
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_SocketReceives10000Notifications)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// 1,000 writes of 1 KB to a room, each awaited: beside
// BM_GameServerSequentialRpcs, which sends the same size.
void BM_SocketWriteAcknowledgeRoundTrips(benchmark::State& state) {
  // Serialised once, outside the timing. The wrapper adds 14 characters to the 1024, so each
  // message is 1038 bytes.
  const std::string content = nlohmann::json{{"message", kKilobyte}}.dump();
  for (auto _ : state) {
    state.PauseTiming();
    Served served(0);
    auto socket = served.client->NewSocket();
    socket->Connect(served.session).Wait();
    // Joined before the clock resumes, since the writes need the room's id.
    const gs::Channel room = socket->JoinChat("bench", gs::ChannelType::Room, false).Wait();
    state.ResumeTiming();
    // Each write waits for its acknowledgement before the next is sent, so this measures round
    // trips, not throughput.
    for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(socket->WriteChatMessage(room.id, content).Wait());
  }
}
BENCHMARK(BM_SocketWriteAcknowledgeRoundTrips)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
