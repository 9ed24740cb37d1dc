// One acknowledgement transaction under contention: ten players installing
// through one referrer's link at once on the local cloud over loopback,
// beside one player alone; with the conflicts the transactions retried.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/cloud/Auth.h"
#include "platform/cloud/CloudClient.h"
#include "platform/cloud/Database.h"
#include "platform/cloud/server/CloudServer.h"
#include "platform/engine/Log.h"
#include "platform/local_services/EventLog.h"

namespace {

// Installers are set up once, untimed, each with a client, an anonymous sign-in and a database
// handle of its own, so the server sees them as separate users. Every timed round then starts one
// transaction per installer on the same new node, where they compete to add their own device
// entry. Completions arrive on database worker threads and report through atomics that the
// benchmark thread polls. The conflict total is read from the databases after the last round,
// before clients and server are taken down.
struct InviteInstaller {
  // The databases and auth clients are built on raw pointers to the members above them. Members
  // are destroyed in reverse order, so keep this order: database first, then auth, then client.
  std::unique_ptr<cloud::CloudClient> client;
  std::unique_ptr<cloud::AuthClient> auth;
  std::unique_ptr<cloud::Database> database;
  std::string uid;
};

void BM_AcknowledgementTransaction(benchmark::State& state) {
  engine::Log::SetConsoleOutput(false);
  const auto dir = std::filesystem::temp_directory_path() / ("isles-invite-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  cloud_server::CloudServer server("bench-key-0123456789", std::make_shared<local_services::EventLog>(dir / "e.jsonl"));
  std::string error;
  if (!server.Start(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::vector<InviteInstaller> installers(static_cast<size_t>(state.range(0)));
  for (InviteInstaller& installer : installers) {
    // No poster: completions run on the database's worker.
    cloud::CloudSettings settings;
    settings.url = server.url();
    settings.key = server.key();
    installer.client = std::make_unique<cloud::CloudClient>(std::move(settings));
    installer.auth = std::make_unique<cloud::AuthClient>(installer.client.get(), std::filesystem::path());
    // The callback writes to this local by reference, so the loop body must not end before the
    // wait below has seen it set.
    std::atomic<bool> done{false};
    installer.auth->SignInAnonymously([&](const cloud::TaskResult&) { done = true; });
    while (!done) std::this_thread::sleep_for(std::chrono::microseconds(100));
    installer.uid = installer.auth->CurrentUser()->uid;
    installer.database = std::make_unique<cloud::Database>(installer.client.get(), installer.auth.get(), "bench");
  }
  int round = 0;
  for (auto _ : state) {
    // A new node each round (referrer-0, referrer-1, ...) keeps entries of earlier rounds out of
    // the count.
    const std::string node = "invite_acknowledgements/referrer-" + std::to_string(round++);
    std::atomic<int> landed{0};
    std::atomic<bool> failed{false};
    for (size_t i = 0; i < installers.size(); ++i) {
      const std::string device = "device-" + std::to_string(i);
      const std::string text = nlohmann::json{{"installed_user_id", installers[i].uid}}.dump();
      installers[i].database->Child(node).RunTransaction(
          [device, text](cloud::MutableData& data) {
            // A conflict runs this function again, so it rebuilds everything from the value it is
            // handed and captures its inputs by copy. On a node with no object yet it starts from
            // an empty one; the third device to commit finds two entries and writes a total_count
            // of 3.
            nlohmann::json from = data.value.is_object() ? data.value["from"] : nlohmann::json::object();
            from[device] = text;
            data.value = {{"from", from}, {"count", nlohmann::json{{"total_count", from.size()}}.dump()}};
            return cloud::TransactionStep::Commit;
          },
          [&](const cloud::TaskResult& result, bool committed, const cloud::DataSnapshot&) {
            // The failure is stored before the count goes up, so once the waiting thread sees the
            // full count, the flag is final. Failed transactions count as landed too, or the wait
            // would never end.
            if (!result.IsCompleted() || !committed) failed = true;
            ++landed;
          });
    }
    while (landed < static_cast<int>(installers.size())) std::this_thread::sleep_for(std::chrono::microseconds(50));
    if (failed) {
      state.SkipWithError("a transaction failed");
      break;
    }
  }
  int retried = 0;
  for (const InviteInstaller& installer : installers) retried += installer.database->RetriedConflicts();
  state.counters["retried_per_round"] = static_cast<double>(retried) / std::max(1, round);
  installers.clear();
  server.Stop();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
// The benchmark thread mostly sleeps while other threads work, so its CPU time would say little;
// wall time is measured.
BENCHMARK(BM_AcknowledgementTransaction)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
