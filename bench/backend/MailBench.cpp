// What the mail box costs against the game server: listing a page of 100
// mails with the validity sort beside fetching the same page with the raw
// client, and claiming 50 mails with 10,000 claimed content ids already
// stored beside the same claim call alone and beside reading and writing
// the stored list alone.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "backend/modules/auth/AuthModule.h"
#include "backend/modules/message/MessageModule.h"
#include "backend/modules/time/TimeModule.h"
#include "framework/services/MonoService.h"
#include "framework/services/ThreadDispatcherService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessBackend.h"
#include "save/persistence/CorePersistenceService.h"
#include "save/persistence/PersistenceService.h"
#include "tests/support/GameServerProcess.h"

namespace {

using backend::message::MessageModule;
using nlohmann::json;

constexpr int kStoredIds = 10000;

struct MailWorld {
  testing_support::GameServerProcess process;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<MonoService> mono;
  std::unique_ptr<ThreadDispatcherService> dispatcher;
  std::unique_ptr<PersistenceService> prefs;
  std::unique_ptr<CorePersistenceService> core;
  std::unique_ptr<gs::Client> client;
  std::unique_ptr<backend::AuthModule> auth;
  std::unique_ptr<backend::TimeModule> time;
  std::unique_ptr<MessageModule> mail;

  MailWorld() {
    // The session bench's engine, when it runs first: one engine at a time.
    if (!engine::Engine::HasCurrent()) {
      engine::EngineConfig config;
      config.randomSeed = false;
      engine = std::make_unique<engine::Engine>(config, std::make_unique<engine::HeadlessBackend>(1.0 / 60.0));
      std::string error;
      engine->Start(error);
    }
    engine::Engine::Current().application().version = "2.0";
    mono = std::make_unique<MonoService>();
    mono->OnInit();
    dispatcher = std::make_unique<ThreadDispatcherService>(mono.get());
    dispatcher->OnInit();
    prefs = std::make_unique<PersistenceService>();
    core = std::make_unique<CorePersistenceService>(prefs.get());
    gs::ClientSettings settings;
    settings.allowInsecureLoopback = true;
    client = std::make_unique<gs::Client>(process.Params(), settings);
    auth = std::make_unique<backend::AuthModule>(nullptr, nullptr, core.get());
    auth->Init(client.get(), nullptr, nullptr, nullptr, nullptr).Wait();
    auth->LoginWithDeviceId("bench-mail-" + testing_support::RandomHex(8)).Wait();
    time = std::make_unique<backend::TimeModule>(nullptr);  // never synced: nothing expires
    mail = std::make_unique<MessageModule>(core.get(), auth.get(), time.get());
    mail->SetPollInterval(std::chrono::milliseconds(1));
    mail->Init(client.get(), auth->GetSession(), nullptr, nullptr, dispatcher.get(), true).Wait();
  }
  ~MailWorld() {
    mail->Destroy().Wait();
    mail.reset();
    auth->Destroy().Wait();
    auth.reset();
    time.reset();
    client.reset();
    core.reset();
    prefs.reset();
    dispatcher.reset();
    mono.reset();
    engine.reset();
  }

  // Stores `count` mails of the player; their ids.
  std::vector<std::string> Push(int count, const json& content) {
    const json pushed = process.Control("POST", "/control/notify",
                                        {{"user_id", auth->GetSession()->UserId()},
                                         {"code", 50},
                                         {"subject", "mail {i}"},
                                         {"count", count},
                                         {"content", content}});
    return pushed.at("ids").get<std::vector<std::string>>();
  }
  void StoreClaimedIds() {
    std::vector<std::string> ids;
    ids.reserve(kStoredIds);
    for (int i = 0; i < kStoredIds; ++i) ids.push_back("content-" + std::to_string(i));
    core->Set(MessageModule::ClaimedMessageContentIdsKey, ids);
  }
};

MailWorld& TheMailWorld() {
  static MailWorld world;
  return world;
}

json Content(const std::string& id) {
  return {{"id", id},
          {"image_url", "https://img.invalid/m.png"},
          {"text", "A crate of seeds"},
          {"is_read", false},
          {"is_claimed", false}};
}

// The page: 90 mails for this version, 10 for a later one (kept, not deleted).
void FillPage(MailWorld& w) {
  static bool filled = false;
  if (filled) return;
  filled = true;
  w.Push(90, Content("page"));
  json later = Content("later");
  later["min_version"] = "2.1";
  w.Push(10, later);
}

void BM_ListPageOfMailWithValiditySort(benchmark::State& state) {
  MailWorld& w = TheMailWorld();
  FillPage(w);
  for (auto _ : state) w.mail->ListMessages(100, "").Wait();
  state.counters["valid"] = static_cast<double>(w.mail->GetMessages().size());
}
BENCHMARK(BM_ListPageOfMailWithValiditySort)->Unit(benchmark::kMillisecond)->Iterations(50);

// The baseline: the same page fetched with the raw client.
void BM_FetchPageWithTheClient(benchmark::State& state) {
  MailWorld& w = TheMailWorld();
  FillPage(w);
  for (auto _ : state) benchmark::DoNotOptimize(w.client->ListNotifications(w.auth->GetSession(), 100).Wait());
}
BENCHMARK(BM_FetchPageWithTheClient)->Unit(benchmark::kMillisecond)->Iterations(50);

// Waits for the pushed mails to reach the module over the socket.
void AwaitArrival(MailWorld& w, size_t total) {
  while (w.mail->GetMessages().size() < total) std::this_thread::sleep_for(std::chrono::microseconds(100));
}

void BM_ClaimFiftyMailsWithTenThousandStoredIds(benchmark::State& state) {
  MailWorld& w = TheMailWorld();
  for (auto _ : state) {
    state.PauseTiming();
    w.mail->ListMessages(100, "").Wait();
    const size_t before = w.mail->GetMessages().size();
    const std::vector<std::string> ids = w.Push(50, Content("new-" + testing_support::RandomHex(8)));
    AwaitArrival(w, before + 50);
    w.StoreClaimedIds();
    state.ResumeTiming();
    w.mail->ClaimMessages(ids, {}, {}).Wait();
    state.PauseTiming();
    w.mail->DeleteMessages(ids).Wait();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ClaimFiftyMailsWithTenThousandStoredIds)->Unit(benchmark::kMillisecond)->Iterations(20);

// Baselines: the claim call alone with the same 50 ids, and the stored
// list read and written whole alone.
void BM_ClaimCallAlone(benchmark::State& state) {
  MailWorld& w = TheMailWorld();
  for (auto _ : state) {
    state.PauseTiming();
    const std::vector<std::string> ids = w.Push(50, Content("raw"));
    const std::string payload = json{{"message_ids", ids}}.dump();
    state.ResumeTiming();
    benchmark::DoNotOptimize(w.client->Rpc(w.auth->GetSession(), "ClaimMessages", payload).Wait());
    state.PauseTiming();
    w.mail->DeleteMessages(ids).Wait();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ClaimCallAlone)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ReadAndWriteTenThousandStoredIds(benchmark::State& state) {
  MailWorld& w = TheMailWorld();
  w.StoreClaimedIds();
  for (auto _ : state) {
    std::vector<std::string> ids = w.mail->GetClaimedContentIds();
    w.core->Set(MessageModule::ClaimedMessageContentIdsKey, ids);
  }
}
BENCHMARK(BM_ReadAndWriteTenThousandStoredIds)->Unit(benchmark::kMillisecond);

}  // namespace
