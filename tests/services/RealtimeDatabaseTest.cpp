// The realtime database over the wire: the database client against the
// local cloud on loopback, signed in as real anonymous accounts: reads,
// removals, transactions under contention and the access rules of the invite
// records.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "platform/cloud/Auth.h"
#include "platform/cloud/CloudClient.h"
#include "platform/cloud/Database.h"
#include "platform/cloud/server/CloudServer.h"
#include "services/SdkTestSupport.h"
#include "support/LocalServer.h"

namespace {

using cloud::DataSnapshot;
using cloud::MutableData;
using cloud::TaskResult;
using cloud::TransactionStep;
using cloud::DatabaseErrorCode::PermissionDenied;

constexpr const char* kAddress = "isles-local.database";

// These three helpers return JSON as text, because the records hold strings and not nested
// objects. The library sorts object keys when it writes them, so Count(3) is always
// {"read_count":0,"total_count":3} and can be compared as a plain string.
std::string Acknowledgement(const std::string& installer) {
  return nlohmann::json{{"installed_device_id", "d"}, {"installed_user_id", installer}, {"is_read", false}}.dump();
}
std::string Count(int total) { return nlohmann::json{{"total_count", total}, {"read_count", 0}}.dump(); }
std::string Claim(int count) { return nlohmann::json{{"invite_acknowledgement_count", count}}.dump(); }

// Runs database calls one at a time as if they were blocking: each helper starts a call, drains
// the main thread until the completion arrives and returns what it carried. Tests that need calls
// to overlap use the database directly together with Drain.
class RealtimeDatabaseTest : public testing::Test {
 protected:
  // One signed-in account with its own connection. The auth and database objects hold plain
  // pointers to the ones declared above them, so the member order matters: destruction runs from
  // the bottom up. Moving a Player is fine, since the pointers lead to heap objects that stay
  // where they are.
  struct Player {
    std::unique_ptr<cloud::CloudClient> client;
    std::unique_ptr<cloud::AuthClient> auth;
    std::unique_ptr<cloud::Database> database;
    std::string uid;
  };

  // Remembered so that completions can be checked to run on this thread, and transaction functions
  // to run off it.
  void SetUp() override { mainThread = std::this_thread::get_id(); }

  Player NewPlayer() {
    Player player;
    cloud::CloudSettings settings{server.url(), server.key(), {}, main.poster()};
    settings.timeoutSeconds = 5;
    player.client = std::make_unique<cloud::CloudClient>(std::move(settings));
    player.auth = std::make_unique<cloud::AuthClient>(player.client.get(), std::filesystem::path());
    // The sign-in has to finish before the uid is read and before any call that needs an account.
    EXPECT_TRUE(Wait<TaskResult>([&](auto done) { player.auth->SignInAnonymously(done); }).IsCompleted());
    player.uid = player.auth->CurrentUser() ? player.auth->CurrentUser()->uid : "";
    player.database = std::make_unique<cloud::Database>(player.client.get(), player.auth.get(), kAddress);
    return player;
  }

  // Starts one call and drains the main thread until it completes.
  template <class Result>
  Result Wait(const std::function<void(std::function<void(const Result&)>)>& call) {
    std::optional<Result> result;
    // Writes to locals of this function, which is why the drain below waits for it before
    // returning.
    call([&](const Result& r) {
      EXPECT_EQ(std::this_thread::get_id(), mainThread) << "completions run on the main thread";
      result = r;
    });
    Drain([&] { return result.has_value(); });
    EXPECT_TRUE(result.has_value()) << "the call never completed";
    // After a timeout the failure is already recorded, and a default result lets the test go on.
    // Result must therefore be default constructible.
    return result.value_or(Result{});
  }
  // Gives up silently after 30 seconds, so each caller has to check its condition again
  // afterwards. The condition is tested on the main thread between drains and may read plain
  // variables that completions set there.
  void Drain(const std::function<bool()>& until) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!until() && std::chrono::steady_clock::now() < end) {
      main.Drain();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // Joins the two arguments of a read's completion into one value, as Wait passes on a single
  // result.
  struct Read {
    TaskResult result;
    DataSnapshot snapshot;
  };
  Read Get(Player& player, const std::string& path) {
    return Wait<Read>([&](auto done) {
      // "done" is copied into the completion because the surrounding lambda returns long before
      // the answer comes.
      player.database->Child(path).GetValue([done](const TaskResult& r, const DataSnapshot& s) { done({r, s}); });
    });
  }
  TaskResult Set(Player& player, const std::string& path, const nlohmann::json& value) {
    return Wait<TaskResult>([&](auto done) { player.database->Child(path).SetValue(value, done); });
  }
  TaskResult Remove(Player& player, const std::string& path) {
    return Wait<TaskResult>([&](auto done) { player.database->Child(path).RemoveValue(done); });
  }
  struct Transaction {
    TaskResult result;
    bool committed = false;
    DataSnapshot snapshot;
  };
  Transaction Run(Player& player, const std::string& path, cloud::TransactionFunction function) {
    return Wait<Transaction>([&](auto done) {
      // Moving the function out is fine because Wait invokes this lambda exactly once.
      player.database->Child(path).RunTransaction(std::move(function),
                                                  [done](const TaskResult& r, bool committed, const DataSnapshot& s) {
                                                    done({r, committed, s});
                                                  });
    });
  }
  // The acknowledgement transaction the invite records use: one "from" entry
  // per device, and a count that is their number.
  static cloud::TransactionFunction Acknowledge(const std::string& device, const std::string& installer) {
    // Holds copies of both strings, as it runs later on the worker and may run again after a
    // conflict. It works only from the node it is handed, so each new attempt counts afresh.
    return [device, installer](MutableData& node) {
      // A node that does not exist yet starts with an empty object, so the first device gets a
      // count of 1.
      nlohmann::json from =
          node.value.is_object() && node.value.contains("from") ? node.value["from"] : nlohmann::json::object();
      // A device that is already listed ends the transaction without a write. That is what keeps
      // one device from being counted twice.
      if (from.contains(device)) return TransactionStep::Abort;
      from[device] = Acknowledgement(installer);
      // The count is taken after the insert: two entries plus this one give Count(3). Both parts
      // are written together, because the rules refuse a count without its new entry.
      node.value = {{"from", from}, {"count", Count(static_cast<int>(from.size()))}};
      return TransactionStep::Commit;
    };
  }
  // 0 stands for "no error", which lets the rule table below use one number for both allowed and
  // refused writes.
  static int CodeOf(const TaskResult& result) { return result.Error() ? result.Error()->code : 0; }

  LocalServer<cloud_server::CloudServer> server;
  services_testing::MainThread main;
  std::thread::id mainThread;
};

TEST_F(RealtimeDatabaseTest, ReadsAnswerValuesChildrenInOrderAndWhetherTheNodeExists) {
  Player a = NewPlayer();
  Player b = NewPlayer();
  const std::string node = "invite_acknowledgements/" + a.uid;

  // Nothing has been written yet. Reading a missing node is a success with exists false and a null
  // value, not a fault.
  const Read missing = Get(b, node + "/count");
  ASSERT_TRUE(missing.result.IsCompleted());
  EXPECT_FALSE(missing.snapshot.exists);
  EXPECT_TRUE(missing.snapshot.value.is_null());

  // Written out of order on purpose, so the sorted keys below cannot be mere insertion order.
  for (const char* device : {"zz", "aa", "mm"}) {
    // A new account for each device, whose uid goes into the entry, since the rules want an entry
    // to name its writer.
    Player installer = NewPlayer();
    ASSERT_TRUE(Run(installer, node, Acknowledge(device, installer.uid)).committed);
  }
  const Read from = Get(b, node + "/from");
  ASSERT_TRUE(from.snapshot.exists);
  EXPECT_EQ(from.snapshot.key, "from");
  std::vector<std::string> keys;
  for (const DataSnapshot& child : from.snapshot.Children()) keys.push_back(child.key);
  EXPECT_EQ(keys, (std::vector<std::string>{"aa", "mm", "zz"}));
  EXPECT_EQ(Get(b, node + "/count").snapshot.value, Count(3));

  // The owner removes its own records whole; nobody else can.
  EXPECT_EQ(CodeOf(Remove(b, node)), PermissionDenied);
  EXPECT_TRUE(Remove(a, node).IsCompleted());
  EXPECT_FALSE(Get(b, node).snapshot.exists);
  // This was the only record under the parent, so removing it must take the empty parent away as
  // well.
  EXPECT_EQ(server->DatabaseNode(kAddress, "invite_acknowledgements"), nullptr) << "empty parents go with it";
}

TEST_F(RealtimeDatabaseTest, CallsWithoutAnAccountOrWithBadPathsAreRefused) {
  Player a = NewPlayer();
  // Shares the client of a signed-in player but is given no auth object, so the account must come
  // from the auth object and not from the connection.
  cloud::Database anonymous(a.client.get(), nullptr, kAddress);
  std::optional<TaskResult> result;
  anonymous.Child("invite_claims").GetValue([&](const TaskResult& r, const DataSnapshot&) { result = r; });
  Drain([&] { return result.has_value(); });
  ASSERT_TRUE(result);
  EXPECT_EQ(CodeOf(*result), cloud::DatabaseErrorCode::Unauthenticated);

  // Both paths start under an allowed root, so the refusal is about their form. The well-formed
  // path "elsewhere" gets PermissionDenied instead.
  EXPECT_EQ(CodeOf(Get(a, "invite_claims/../accounts").result), cloud::DatabaseErrorCode::InvalidPath);
  EXPECT_EQ(CodeOf(Get(a, "invite_claims/a.b").result), cloud::DatabaseErrorCode::InvalidPath);
  EXPECT_EQ(CodeOf(Set(a, "elsewhere", "x")), PermissionDenied) << "nothing outside the invite records";
}

TEST_F(RealtimeDatabaseTest, TheRulesGuardAcknowledgementsAndClaims) {
  Player referrer = NewPlayer();
  Player installer = NewPlayer();
  Player other = NewPlayer();
  const std::string node = "invite_acknowledgements/" + referrer.uid;
  const std::string claims = "invite_claims/" + referrer.uid;

  struct Case {
    const char* what;
    std::function<TaskResult()> write;
    int code;
  };
  // The rows run in order against one database and build on each other. Only "the first install"
  // and "a claim within the total" may change anything, and the rows after them rely on that
  // state. Moving a row can change why it is refused.
  const std::vector<Case> before = {
      {"a count without a new from entry",
       [&] {
         return Set(installer, node, {{"count", Count(1)}});
       },
       PermissionDenied},
      {"an entry naming another installer",
       [&] {
         // The entry and the count agree with each other. The only thing wrong is that the
         // installer writes an entry in another player's name.
         return Set(installer, node, {{"from", {{"d1", Acknowledgement(other.uid)}}}, {"count", Count(1)}});
       },
       PermissionDenied},
      {"a count that is not the number of entries",
       [&] {
         // One entry but a count of 2, while the entry itself names its writer correctly.
         return Set(installer, node, {{"from", {{"d1", Acknowledgement(installer.uid)}}}, {"count", Count(2)}});
       },
       PermissionDenied},
      {"a claim with nothing acknowledged", [&] { return Set(referrer, claims + "/last_invite_claim", Claim(1)); },
       PermissionDenied},
      {"the first install", [&] { return Run(installer, node, Acknowledge("d1", installer.uid)).result; }, 0},
      {"a second count without an entry", [&] { return Set(installer, node + "/count", Count(2)); }, PermissionDenied},
      {"an entry changed after its creation",
       [&] { return Set(installer, node + "/from/d1", Acknowledgement(installer.uid) + " "); }, PermissionDenied},
      {"an entry removed", [&] { return Remove(installer, node + "/from/d1"); }, PermissionDenied},
      {"two entries at once",
       [&] {
         // The existing d1 is repeated unchanged and the count of 3 is right, so the refusal can
         // only come from adding d2 and d3 in one write.
         return Set(other, node,
                    {{"from",
                      {{"d1", Acknowledgement(installer.uid)},
                       {"d2", Acknowledgement(other.uid)},
                       {"d3", Acknowledgement(other.uid)}}},
                     {"count", Count(3)}});
       },
       PermissionDenied},
      {"a claim within the total", [&] { return Set(referrer, claims + "/history/_1", Claim(1)); }, 0},
      {"a claim over the total", [&] { return Set(referrer, claims + "/history/_3", Claim(3)); }, PermissionDenied},
      {"a claim by someone else", [&] { return Set(other, claims + "/last_invite_claim", Claim(1)); },
       PermissionDenied},
      {"someone else's claims removed", [&] { return Remove(other, claims); }, PermissionDenied},
  };
  for (const Case& c : before) EXPECT_EQ(CodeOf(c.write()), c.code) << c.what;

  // One install was let through, so the total is 1. That is also why Claim(1) passes in the table
  // and Claim(3) does not.
  EXPECT_EQ(Get(other, node + "/count").snapshot.value, Count(1)) << "refused writes change nothing";
  // Comparing the whole node also shows that no refused claim left a last_invite_claim behind.
  EXPECT_EQ(Get(other, claims).snapshot.value, nlohmann::json({{"history", {{"_1", Claim(1)}}}}));
}

TEST_F(RealtimeDatabaseTest, TransactionsRunOnTheWorkerAndCountEachDeviceOnce) {
  Player referrer = NewPlayer();
  Player installer = NewPlayer();
  const std::string node = "invite_acknowledgements/" + referrer.uid;
  // Atomic because the worker writes it and the test thread reads it.
  std::atomic<bool> onWorker{false};
  // Wraps the usual acknowledgement to note which thread it runs on. The references stay valid
  // because Run does not return before the transaction has completed.
  const auto function = [&, inner = Acknowledge("device-1", installer.uid)](MutableData& data) {
    onWorker = std::this_thread::get_id() != mainThread;
    return inner(data);
  };
  const Transaction first = Run(installer, node, function);
  EXPECT_TRUE(first.result.IsCompleted());
  EXPECT_TRUE(first.committed);
  EXPECT_TRUE(onWorker) << "the function runs off the main thread";
  EXPECT_EQ(first.snapshot.value["count"], Count(1));

  const Transaction again = Run(installer, node, function);
  EXPECT_TRUE(again.result.IsCompleted());
  // An abort is a normal ending: the result is completed without an error, and only the committed
  // flag says that nothing was written.
  EXPECT_FALSE(again.committed) << "the same device aborts";
  EXPECT_EQ(Get(referrer, node + "/count").snapshot.value, Count(1));
}

TEST_F(RealtimeDatabaseTest, ContendedTransactionsAllLand) {
  Player referrer = NewPlayer();
  const std::string node = "invite_acknowledgements/" + referrer.uid;
  std::vector<Player> installers;
  for (int i = 0; i < 8; ++i) installers.push_back(NewPlayer());
  int done = 0;
  // All eight are started before anything is drained, so they compete for the same node. Run would
  // wait for each in turn and leave no contention.
  for (size_t i = 0; i < installers.size(); ++i) {
    installers[i].database->Child(node).RunTransaction(
        Acknowledge("device-" + std::to_string(i), installers[i].uid),
        [&](const TaskResult& result, bool committed, const DataSnapshot&) {
          EXPECT_TRUE(result.IsCompleted() && committed) << (result.Error() ? result.Error()->message : "");
          // A plain int is enough, because completions run on the main thread, inside the Drain
          // below.
          ++done;
        });
  }
  Drain([&] { return done == static_cast<int>(installers.size()); });
  ASSERT_EQ(done, static_cast<int>(installers.size()));
  // Each transaction writes the whole node, so one based on an outdated read would erase another's
  // entry. Reaching 8 shows that a conflict leads to a new read and not to an overwrite.
  EXPECT_EQ(Get(referrer, node + "/count").snapshot.value, Count(8));
  EXPECT_EQ(Get(referrer, node + "/from").snapshot.Children().size(), 8u);
}

TEST_F(RealtimeDatabaseTest, ATransactionOverItsAttemptsFailsAndWritesNothing) {
  Player referrer = NewPlayer();
  Player installer = NewPlayer();
  // One acknowledged install, so that claims of 1 are within the total. The transaction below must
  // fail through conflicts and not through the rules.
  ASSERT_TRUE(Run(installer, "invite_acknowledgements/" + referrer.uid, Acknowledge("d", installer.uid)).committed);
  // A second client of the same account changes the node under every attempt.
  cloud::Database meddler(referrer.client.get(), referrer.auth.get(), kAddress);
  const std::string claims = "invite_claims/" + referrer.uid;
  std::atomic<int> attempts{0};
  // Runs on the worker, and each attempt lets the meddler write before it commits, so the node has
  // always changed since it was read.
  const Transaction outcome = Run(referrer, claims, [&](MutableData& node) {
    std::atomic<bool> changed{false};
    // The growing "n" makes every write differ from the last one, so each attempt meets a real
    // change.
    const nlohmann::json claim = nlohmann::json{{"invite_acknowledgement_count", 1}, {"n", ++attempts}}.dump();
    // This completion runs on the main thread, which Run keeps draining meanwhile. The worker
    // waits for it below, so the competing write is finished before the attempt goes on.
    meddler.Child(claims + "/last_invite_claim").SetValue(claim, [&](const TaskResult&) { changed = true; });
    while (!changed) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    node.value = {{"history", {{"_1", Claim(1)}}}, {"last_invite_claim", Claim(1)}};
    return TransactionStep::Commit;
  });
  EXPECT_EQ(attempts.load(), cloud::Database::kMaxTransactionAttempts);
  EXPECT_EQ(CodeOf(outcome.result), cloud::DatabaseErrorCode::MaxRetries);
  EXPECT_FALSE(outcome.committed);
  // The last attempt fails without a retry, so the count is one less than the number of attempts.
  EXPECT_EQ(referrer.database->RetriedConflicts(), cloud::Database::kMaxTransactionAttempts - 1);
  // Only the transaction writes "history", while the meddler writes last_invite_claim. Its absence
  // shows that none of the attempts got through.
  EXPECT_FALSE(Get(referrer, claims + "/history").snapshot.exists) << "nothing half-written";
}

TEST_F(RealtimeDatabaseTest, AServerThatIsDownFailsTheCall) {
  Player player = NewPlayer();
  // Stopped after the sign-in, so the failures below come from the database calls themselves.
  server.Stop();
  EXPECT_EQ(CodeOf(Get(player, "invite_claims/" + player.uid).result), cloud::ErrorCode::NetworkError);
  EXPECT_EQ(CodeOf(Run(player, "invite_claims/" + player.uid, Acknowledge("d", player.uid)).result),
            cloud::ErrorCode::NetworkError);
  server.Start();
  // The same player goes on after the restart without signing in again.
  EXPECT_TRUE(Get(player, "invite_claims/" + player.uid).result.IsCompleted());
}

}  // namespace
