/*
 * Runs the storage module against a test server, both directly and through the synchronous
 * PersistenceModule built on top of it. Values written through the facade become JSON text in the
 * server's records, which the tests read back through the module. The server's request log shows
 * which RPCs a call really sent, and scripted replies stand in for failures and delays. Storage
 * has to be initialised with a session before the facade's OnInit().
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "backend/modules/persistence/PersistenceModule.h"
#include "backend/modules/storage/StorageModule.h"
#include "support/EngineFixture.h"
#include "tests/backend/BackendFixture.h"

namespace {

using backend::persistence::PersistenceModule;
using backend::storage::GameData;
using backend::storage::GameDataVersion;
using backend::storage::StorageModule;
using backend_testing::BackendServerTest;
using backend_testing::json;
using engine::LogSeverity;

// A value type for the facade's templated Set and Get; the JSON library finds the two conversion
// functions below through the type's namespace.
struct Sample {
  int a = 0;
  std::string b;
  bool operator==(const Sample&) const = default;
};
void to_json(Json& j, const Sample& s) { j = Json{{"a", s.a}, {"b", s.b}}; }
void from_json(const Json& j, Sample& s) {
  // at() throws when the key is absent, so a record of another shape fails instead of reading as a
  // default Sample.
  j.at("a").get_to(s.a);
  j.at("b").get_to(s.b);
}

class StorageModuleTest : public BackendServerTest {
 protected:
  void SetUp() override {
    BackendServerTest::SetUp();
    storage.Init(client.get(), session, nullptr, nullptr, nullptr, true).Wait();
    persistence.OnInit();
  }
  // Counts the requests for one RPC since the log was last cleared; call ClearRequests() first to
  // measure a single step.
  size_t Sent(const std::string& rpc) {
    size_t n = 0;
    for (const json& r : server().Requests())
      if (r.at("operation") == "rpc/" + rpc) ++n;
    return n;
  }

  StorageModule storage;
  // Bound to `storage`, so it must be declared after it: members are built in declaration order
  // and destroyed in reverse.
  PersistenceModule persistence{storage};
};

TEST_F(StorageModuleTest, TheFacadeStoresJsonTextOnTheServer) {
  EXPECT_EQ(persistence.GetStatus(), ServiceStatus::INITIALIZED);
  persistence.Set("k", Sample{1, "x"}, true);
  EXPECT_EQ(persistence.Get("k", Sample{}), (Sample{1, "x"}));
  EXPECT_EQ(storage.LoadGameData("k").Wait().Value, R"({"a":1,"b":"x"})");

  server().ClearRequests();
  EXPECT_EQ(persistence.Get("missing", Sample{7, "initial"}), (Sample{7, "initial"}));
  // For an absent key the existence check alone decides: the caller's default comes back and no
  // load is sent.
  EXPECT_EQ(Sent("HasGameData"), 1u);
  EXPECT_EQ(Sent("LoadGameData"), 0u);

  persistence.Set("later", 5, false);
  EXPECT_EQ(Sent("SaveGameData"), 1u) << "written at once without a flush";
  EXPECT_EQ(storage.LoadGameData("later").Wait().Value, "5");
  EXPECT_EQ(persistence.Keys(), (std::vector<std::string>{"k", "later"}));
  EXPECT_TRUE(persistence.Has("later"));
  persistence.Remove("later");
  EXPECT_FALSE(persistence.Has("later"));
  EXPECT_FALSE(persistence.WriteFailed());
}

TEST_F(StorageModuleTest, VersionsCountWritesAndAStaleSaveIsRefused) {
  storage.SaveGameData("save", "1").Wait();
  storage.SaveGameData("save", "2").Wait();
  const GameData record = storage.LoadGameData("save").Wait();
  // The first write gives version 1 and the second version 2. The next save names "2" as the
  // version it expects to replace and gets "3" back.
  EXPECT_EQ(record.Version, "2");
  EXPECT_EQ(storage.SaveGameDataWithMeta("save", "save-meta", "3", R"({"at":1})", "2").Wait(), "3");
  const std::vector<GameDataVersion> keys = storage.GetAllKeys().Wait();
  // The metadata is a record under its own key, so one save with meta leaves two keys.
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0].Key, "save");
  EXPECT_EQ(keys[0].Version, 3);

  // Silent: the parsed refusal reaches the caller unlogged.
  log->Clear();
  try {
    // The record is at version 3 by now, so expecting "1" is stale. The final true asks for
    // silence.
    storage.SaveGameDataWithMeta("save", "save-meta", "old", "{}", "1", true).Wait();
    ADD_FAILURE() << "a stale version was accepted";
  } catch (const backend_base::BackendException& e) {
    EXPECT_EQ(e.Code(), "12002");
  }
  EXPECT_EQ(LinesWith(LogSeverity::Error, "12002"), 0u);
  EXPECT_EQ(storage.LoadGameData("save").Wait().Value, "3") << "the refused write changed nothing";

  // A failure reply is still logged with the operation's text.
  Reply("SaveGameDataWithMeta", R"({"ret_code":"9","msg":"busy","data":null})");
  // The scripted reply has status 200 but a nonzero `ret_code`; that alone makes the call throw,
  // and the silent flag doesn't suppress this log line.
  EXPECT_ANY_THROW(storage.SaveGameDataWithMeta("save", "m", "v", "{}", "9", true).Wait());
  EXPECT_EQ(LinesWith(LogSeverity::Error, "Couldn't save all data to Backend Service Code: 9, Msg: busy"), 1u);
}

TEST_F(StorageModuleTest, AUserNeverReadsAnothersRecords) {
  storage.SaveGameData("k", R"("mine")").Wait();
  const gs::SessionPtr other = client->AuthenticateDevice("device-" + testing_support::RandomHex(16)).Wait();
  StorageModule asOther;
  asOther.Init(client.get(), other, nullptr, nullptr, nullptr, true).Wait();
  EXPECT_FALSE(asOther.HasGameData("k").Wait());
  // A missing record loads as an empty value rather than an error.
  EXPECT_EQ(asOther.LoadGameData("k").Wait().Value, "");
  EXPECT_TRUE(asOther.LoadAllGameData().Wait().empty());
  // Removing everything as the other user must leave the first user's record in place, which the
  // last line checks.
  asOther.RemoveAllGameData().Wait();
  EXPECT_EQ(storage.LoadGameData("k").Wait().Value, R"("mine")");
}

TEST_F(StorageModuleTest, ARecordOverTheBodyCapIsRefusedAndNothingStored) {
  storage.SaveGameData("big", R"("small")").Wait();
  // With its two quotes the text is 1,048,594 bytes, 18 over 1 MiB.
  const std::string huge = "\"" + std::string(1024 * 1024 + 16, 'x') + "\"";
  EXPECT_ANY_THROW(storage.SaveGameData("big", huge).Wait());
  EXPECT_EQ(storage.LoadGameData("big").Wait().Value, R"("small")");
}

TEST_F(StorageModuleTest, KeyListVersionsReadWhole) {
  // The version is 2^53 + 1, the first whole number a double can't hold: read through one it would
  // become 9007199254740992.
  Reply("GetAllGameDataKeys", R"({"ret_code":"0","msg":null,"data":[{"key":"k","version":9007199254740993}]})");
  const std::vector<GameDataVersion> keys = storage.GetAllKeys().Wait();
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0].Version, 9007199254740993);
}

TEST_F(StorageModuleTest, DeleteEverythingEmptiesTheServerAndRefusesLaterWrites) {
  persistence.Set("a", 1, true);
  persistence.Set("b", 2, true);
  persistence.DeleteEverything();
  EXPECT_TRUE(storage.LoadAllGameData().Wait().empty());
  server().ClearRequests();
  EXPECT_THROW(persistence.Set("a", 3, true), std::logic_error);
  // The refusal is raised before any request, so a deleted profile can't be written back by a late
  // Set.
  EXPECT_EQ(Sent("SaveGameData"), 0u);
}

// A coroutine resumed on the client's I/O thread by the key check it awaits.
async::Task<std::string> WaitOnIoThread(StorageModule& storage, PersistenceModule& persistence) {
  co_await storage.HasGameData("k");
  try {
    // Has() blocks until its reply arrives, and replies are delivered on this very thread, so
    // waiting here would never end. The facade throws instead.
    persistence.Has("k");
  } catch (const std::logic_error& e) {
    co_return e.what();
  }
  co_return "waited";
}

TEST_F(StorageModuleTest, TheFacadeRefusesToWaitOnTheIoThreadAndRaisesTransportFailures) {
  const std::string refused = WaitOnIoThread(storage, persistence).Wait();
  EXPECT_NE(refused.find("I/O thread"), std::string::npos) << refused;
  // The one request is the coroutine's own awaited check.
  EXPECT_EQ(Sent("HasGameData"), 1u) << "the refused wait sent nothing";

  server().Script("rpc/HasGameData", json::array({{{"status", 200}, {"body", "{}"}, {"delay_ms", 3000}}}));
  // Has() blocks its caller, so it runs on another thread while this one stops the server. The 300
  // ms pause lets the request go out, and the 3 s delay keeps it unanswered until then.
  auto call = std::async(std::launch::async, [&] { return persistence.Has("k"); });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  server().Stop();
  EXPECT_THROW(call.get(), gs::TransportError);
}

}  // namespace
