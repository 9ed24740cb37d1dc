// What the server-backed key/value façade costs: a Set plus a Get (three
// blocking round trips) beside the local database's in-memory Set plus Get;
// and reading a page of 100 accounts with metadata beside parsing its text.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "backend/core/BaseRes.h"
#include "backend/modules/account/AccountModels.h"
#include "backend/modules/persistence/PersistenceModule.h"
#include "backend/modules/storage/StorageModule.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessBackend.h"
#include "platform/engine/Log.h"
#include "save/database/DatabaseService.h"
#include "tests/support/GameServerProcess.h"

namespace {

using backend::account::Account;
using backend::account::AccountList;

// Compares two key/value stores through the same Set and Get, one kept by a game server process
// and one by a local database, and separately times the reading of a large account reply. Facade
// brings up the server, signs a client in and puts the persistence module on top of storage, while
// the local benchmark starts an engine over a temporary directory. Saved is the small value that
// both stores write and read back. The account benchmarks share one reply text, so their byte
// rates can be compared directly.
struct Saved {
  int level = 0;
  std::string island;
};
// The JSON library finds these two by argument-dependent lookup, so they must stay in the
// namespace of Saved. The keys have to agree: at() throws when one is absent.
void to_json(Json& j, const Saved& s) { j = Json{{"level", s.level}, {"island", s.island}}; }
void from_json(const Json& j, Saved& s) {
  j.at("level").get_to(s.level);
  j.at("island").get_to(s.island);
}

// Declaration order carries the lifetimes: the server process starts first and stops last, the
// client goes before it, and persistence goes before the storage it refers to.
struct Facade {
  testing_support::GameServerProcess process;
  std::unique_ptr<gs::Client> client;
  backend::storage::StorageModule storage;
  backend::persistence::PersistenceModule persistence{storage};

  Facade() {
    gs::ClientSettings settings;
    settings.allowInsecureLoopback = true;
    client = std::make_unique<gs::Client>(process.Params(), settings);
    // Each step waits for the one before: storage needs a finished sign-in, and persistence is
    // initialised only once storage is ready. The random device id gives every run an account of
    // its own, with no data left from an earlier one.
    storage
        .Init(client.get(), client->AuthenticateDevice("bench-" + testing_support::RandomHex(16)).Wait(), nullptr,
              nullptr, nullptr, true)
        .Wait();
    persistence.OnInit();
  }
};

// The server start and sign-in happen before the loop and are not timed.
void BM_FacadeSetAndGet(benchmark::State& state) {
  Facade facade;
  const Saved value{7, "north"};
  for (auto _ : state) {
    facade.persistence.Set("progress", value, true);
    benchmark::DoNotOptimize(facade.persistence.Get("progress", Saved{}));
  }
}
BENCHMARK(BM_FacadeSetAndGet)->Unit(benchmark::kMillisecond);

// The baseline: the local database, written to memory without a flush.
void BM_LocalDatabaseSetAndGet(benchmark::State& state) {
  engine::Log::SetConsoleOutput(false);
  // The random suffix keeps repeated or parallel runs out of each other's data.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("isles-bench-db-" + testing_support::RandomHex(8));
  std::filesystem::create_directories(dir);
  engine::EngineConfig config;
  config.dataDir = dir;
  config.randomSeed = false;
  engine::Engine engine(config, std::make_unique<engine::HeadlessBackend>(1.0 / 60.0));
  std::string error;
  engine.Start(error);
  {
    // The inner scope destroys the database while the engine and its data directory still exist;
    // the directory is removed only afterwards.
    DatabaseService database;
    database.OnInit();
    const Saved value{7, "north"};
    for (auto _ : state) {
      database.Set("progress", value, false);
      benchmark::DoNotOptimize(database.Get("progress", Saved{}));
    }
  }
  // The overload with an error code reports a failed removal there instead of throwing.
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_LocalDatabaseSetAndGet)->Unit(benchmark::kMicrosecond);

// Built on the first call and kept, so later calls only return a reference.
const std::string& AccountsReply() {
  static const std::string text = [] {
    AccountList list;
    for (int i = 0; i < 100; ++i) {
      Account a;
      a.User.Id = "user-" + std::to_string(i);
      a.User.Username = "player" + std::to_string(i);
      a.User.DisplayName = "Player " + std::to_string(i);
      a.User.CreateTime = "2026-01-01T00:00:00Z";
      a.User.Metadata.CountryCode = "NL";
      // The score is 2^40 + i, too large for 32 bits, so reading has to take the 64-bit path.
      a.User.Metadata.Stats = backend::account::UserStats{(int64_t{1} << 40) + i, i, 3 * i};
      a.User.Metadata.LastOnlineTime = *DateTime::ParseIso("2026-03-01T12:00:00Z");
      list.Accounts.push_back(std::move(a));
    }
    list.Cursor = "next";
    // The page is wrapped in the reply envelope that ReadReply is given, with the accounts under
    // "data".
    return R"({"ret_code":"0","msg":null,"data":)" + backend::WriteJson(list) + "}";
  }();
  return text;
}

void BM_ReadAccountPage(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(backend::ReadReply<AccountList>(AccountsReply()));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(AccountsReply().size()));
}
BENCHMARK(BM_ReadAccountPage)->Unit(benchmark::kMicrosecond);

// The baseline: parsing the same text alone.
void BM_ParseAccountPageText(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Json::parse(AccountsReply()));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(AccountsReply().size()));
}
BENCHMARK(BM_ParseAccountPageText)->Unit(benchmark::kMicrosecond);

}  // namespace
