/*
 * Drives the account, asset, daily reward, live event, storage and voucher modules against a game
 * server process and checks the request text they send as well as the results they hand back. One
 * server object and one config file serve the whole suite, while each test gets its own client, a
 * newly signed-in random device and the clock set to the same moment. What went out is read from
 * the requests the server records, and a reply is scripted where a test needs one with a
 * particular shape. Module callbacks are queued on the dispatcher, so a test must call OnUpdate
 * before it can see what they reported.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "backend/modules/account/AccountModule.h"
#include "backend/modules/asset/AssetModule.h"
#include "backend/modules/daily_rewards/DailyRewardsModule.h"
#include "backend/modules/live_events/LiveEventsModule.h"
#include "backend/modules/storage/StorageModule.h"
#include "backend/modules/voucher/VoucherModule.h"
#include "framework/services/ThreadDispatcherService.h"
#include "framework/utils/Dbg.h"
#include "support/EngineFixture.h"
#include "support/GameServerProcess.h"

namespace {

using backend::asset::AssetDownloadInfo;
using backend::asset::AssetModule;
using backend::daily_rewards::DailyReward;
using backend::daily_rewards::DailyRewardHistory;
using backend::daily_rewards::DailyRewardsModule;
using backend::live_events::LiveEventClaimStatus;
using backend::live_events::LiveEventsModule;
using backend::voucher::Voucher;
using backend::voucher::VoucherClaimFailReason;
using backend::voucher::VoucherCreateFailReason;
using backend::voucher::VoucherModule;
using backend::voucher::VoucherType;
using engine::LogSeverity;
using json = nlohmann::json;

// Midnight UTC, so adding multiples of 86400 lands on the start of later days: kMar10 + 86400 + 60
// is 00:01 on 11 March.
constexpr int64_t kMar10 = 1773100800;  // 2026-03-10T00:00:00Z

// The tests lean on these values. Two assets share one category so that a limit of 1 needs two
// pages, with the catalog first. The two daily rewards differ, so a first-day claim can be told
// from a second-day one. The event has a single stage paying 50 coins, started the day before the
// test clock, and its schedule has no end.
json Config() {
  return json{
      {"assets", json::array({{{"category", "art"},
                               {"name", "catalog_art.json"},
                               {"download_uri", "https://cdn.invalid/art/catalog_art.json"},
                               {"expire_time", "2030-01-01T00:00:00Z"}},
                              {{"category", "art"},
                               {"name", "island.png"},
                               {"download_uri", "https://cdn.invalid/art/island.png"},
                               {"expire_time", "2030-01-01T00:00:00Z"}}})},
      {"live_events",
       json::array(
           {{{"id", "harvest-week"},
             {"name", "Harvest week"},
             {"description", "Grow more"},
             {"type", 2},
             {"stages",
              json::array(
                  {{{"id", "s1"},
                    {"name", "Stage 1"},
                    {"rewards", json::array({{{"id", "r1"}, {"item_id", "coins"}, {"amount", "50"}, {"type", 0}}})}}})},
             {"schedule", {{"repeat_cycle", 2}, {"start_time", "2026-03-09T00:00:00Z"}}},
             {"create_time", "2026-03-01T00:00:00Z"}}})},
      {"daily_rewards", {{"rewards", json::array({{{"coins", 10}}, {{"coins", 20}, {"chest", {{"tier", 1}}}}})}}},
  };
}

// One server with the config above per suite; a client signed in per test,
// an engine for the application's version, and the modules on its session.
class DataModulesTest : public testing_support::EngineTest {
 protected:
  static void SetUpTestSuite() {
    config_ = std::filesystem::temp_directory_path() / ("isles-data-" + testing_support::RandomHex(8));
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the server is given the path.
    std::ofstream(config_) << Config().dump();
    // Sessions outlast every clock the tests set.
    server_ = new testing_support::GameServerProcess(
        {"--config", config_.string(), "--token-lifetime", "400000000", "--refresh-lifetime", "400000000"});
  }
  static void TearDownTestSuite() {
    // The server goes first, so the config file is not removed while the process that was given it
    // is still up.
    delete server_;
    server_ = nullptr;
    // With an error code the removal reports failure instead of throwing, so a leftover file can't
    // break the teardown.
    std::error_code ec;
    std::filesystem::remove(config_, ec);
  }

  void SetUp() override {
    EngineTest::SetUp();
    server().Start();
    // One hour past midnight, which the daily rewards test expects back as a claim time of
    // 01:00:00Z.
    server().SetClock(kMar10 + 3600);
    // The flag is global and would outlast the fixture, so TearDown switches it off again.
    Dbg::isLoggable = true;
    gs::ClientSettings settings;
    settings.allowInsecureLoopback = true;
    client = std::make_unique<gs::Client>(server().Params(), settings);
    session = SignIn();
    // The list's type is spelled out because the addresses have different types and a bare braced
    // list could not be deduced. Each Init is waited for in turn, and all six modules share one
    // client, session and dispatcher.
    for (backend::AbstractBackendModule* m : std::initializer_list<backend::AbstractBackendModule*>{
             &accounts, &assets, &daily, &events, &storage, &vouchers})
      m->Init(client.get(), session, nullptr, nullptr, &dispatcher, true).Wait();
    // Requests made by signing in and by Init are dropped, so Bodies shows just what the test
    // itself sent. The log capture starts last for the same reason.
    server().ClearRequests();
    log = std::make_unique<testing_support::LogCapture>();
  }
  void TearDown() override {
    log.reset();
    Dbg::isLoggable = false;
    // The server outlives this test, so the clock set for it is withdrawn here.
    server().SetClock(std::nullopt);
    EngineTest::TearDown();
  }

  // A random device id per call makes each sign-in a different user, which gives every test a
  // fresh reward streak and event history. The voucher test calls it again to get a second user.
  gs::SessionPtr SignIn() { return client->AuthenticateDevice("device-" + testing_support::RandomHex(16)).Wait(); }
  static testing_support::GameServerProcess& server() { return *server_; }
  // Scripts a single reply for one rpc. Tests call it right before the request it is meant for,
  // and again for the next one.
  static void Reply(const std::string& rpc, const std::string& body, int status = 200) {
    server().Script("rpc/" + rpc, json::array({{{"status", status}, {"body", body}}}));
  }
  // The bodies sent with `rpc`, null for none.
  static std::vector<json> Bodies(const std::string& rpc) {
    // A body is kept as the string value that was sent, not parsed, so comparisons also see member
    // order and spacing.
    std::vector<json> out;
    for (const json& r : server().Requests())
      if (r.at("operation") == "rpc/" + rpc) out.push_back(r.at("body"));
    return out;
  }
  // Severity must match exactly, while the fragment may stand anywhere in the line. Callers
  // compare the count with 1, which also catches a message logged twice.
  size_t LinesWith(LogSeverity severity, const std::string& fragment) const {
    size_t n = 0;
    for (const auto& line : log->lines())
      if (line.severity == severity && line.text.find(fragment) != std::string::npos) ++n;
    return n;
  }

 public:
  // Public because the request table's lambdas reach these through a DataModulesTest&. They live
  // in the class TEST_F derives from this one, and protected members can't be accessed there
  // through a reference to the base.
  std::unique_ptr<gs::Client> client;
  gs::SessionPtr session;
  std::unique_ptr<testing_support::LogCapture> log;
  ThreadDispatcherService dispatcher{nullptr};
  // The modules are declared after the client, session and dispatcher they are initialised with,
  // so they are destroyed before them. Keep that order when adding one.
  backend::account::AccountModule accounts;
  AssetModule assets;
  DailyRewardsModule daily;
  LiveEventsModule events;
  backend::storage::StorageModule storage;
  VoucherModule vouchers;

 private:
  static inline testing_support::GameServerProcess* server_ = nullptr;
  static inline std::filesystem::path config_;
};

// A reward map against the JSON text, member order aside.
json Rewards(const std::map<std::string, Json>& rewards) { return json::parse(backend::ToJson(rewards).dump()); }

// Waits for a task whatever it ends in.
template <class T>
void Settle(const async::Task<T>& task) {
  // Whatever is thrown is dropped, because callers only care that the request went out. A call
  // naming event "e", which the config lacks, may be refused and its row still counts.
  try {
    task.Wait();
  } catch (...) {
  }
}

// Runs each row's call and compares the first body recorded for its rpc with the exact text, so a
// reordered member, an added space or an omitted null fails. The default arguments are pinned here
// too: a limit of 10 for live events but 100 for the other lists, and a cursor that is null except
// for assets, where it is an empty string.
TEST_F(DataModulesTest, RequestsAreWrittenWholeInTheirOrder) {
  struct Case {
    const char* rpc;
    std::function<void(DataModulesTest&)> call;
    json body;  // the exact text, or null for no body at all
  };
  // Rows that go through Settle may be refused by the server. The others wait directly, so an
  // exception there ends the test.
  const std::vector<Case> cases = {
      {"DownloadAllAssets", [](DataModulesTest& t) { Settle(t.assets.DownloadAllAssets("c")); },
       R"({"category":"c","limit":100,"cursor":""})"},
      {"ListLiveEvents", [](DataModulesTest& t) { Settle(t.events.ListLiveEvents()); },
       R"({"limit":10,"cursor":null})"},
      {"IsUserJoinedLiveEvent", [](DataModulesTest& t) { Settle(t.events.IsUserJoinedLiveEvent("e")); },
       R"({"id":"e","include_history":false})"},
      {"UpdateLiveEventClaimStatus",
       [](DataModulesTest& t) { Settle(t.events.UpdateLiveEventClaimStatus("e", "s", LiveEventClaimStatus::Claimed)); },
       R"({"live_event_id":"e","stage_id":"s","status":1})"},
      {"CreateLiveEventClaim",
       [](DataModulesTest& t) {
         // An empty list is sent as [] and a missing one as null. Both requests leave here, but
         // the loop compares just the first, so the null form is sent again after the loop.
         Settle(t.events.CreateLiveEventClaim("e", "s", std::vector<backend::live_events::LiveEventItem>{}));
         Settle(t.events.CreateLiveEventClaim("e", "s", std::nullopt));
       },
       R"({"live_event_id":"e","stage_id":"s","rewards":[]})"},
      {"GetAccountByDeviceId", [](DataModulesTest& t) { t.accounts.FetchAccountByDeviceId("d").Wait(); },
       R"({"user_id":"d"})"},
      {"ListAccounts",
       [](DataModulesTest& t) {
         // A two-letter name is sent as null, while the three-letter "joe" goes out as given. The
         // loop sees the first of these and the check after it covers the second.
         t.accounts.ListAccounts({}, {}, std::string("jo")).Wait();
         t.accounts.ListAccounts({}, {}, std::string("joe")).Wait();
       },
       R"({"display_name":null,"limit":100,"cursor":null})"},
      {"ListAccountsByScore", [](DataModulesTest& t) { t.accounts.ListAccountsByScore(10, 20).Wait(); },
       R"({"min_score":10,"max_score":20,"limit":100,"cursor":null})"},
      {"ListVouchers", [](DataModulesTest& t) { t.vouchers.ListVouchers(VoucherType::AllUsers).Wait(); },
       R"({"type":0,"limit":100,"cursor":null})"},
      {"CreateVoucher",
       [](DataModulesTest& t) {
         // The code is random, so this row's body stays unused and the loop compares a fixed
         // prefix instead.
         t.vouchers
             .CreateVoucher("C" + testing_support::RandomHex(6), "1.0", "{}",
                            *DateTime::ParseIso("2030-01-01T00:00:00Z"))
             .Wait();
       },
       nullptr},
      {"GetAccount", [](DataModulesTest& t) { t.accounts.FetchAccount().Wait(); }, nullptr},
      {"GetAllGameDataKeys", [](DataModulesTest& t) { Settle(t.storage.GetAllKeys()); }, nullptr},
      {"CanClaimDailyReward", [](DataModulesTest& t) { Settle(t.daily.CanClaimDailyReward()); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rpc);
    // Cleared for each row, so bodies[0] can't belong to an earlier one.
    server().ClearRequests();
    c.call(*this);
    const std::vector<json> bodies = Bodies(c.rpc);
    // An assertion rather than an expectation, because indexing an empty vector below would be
    // undefined.
    ASSERT_FALSE(bodies.empty());
    if (std::string(c.rpc) == "CreateVoucher") {
      // Searching backwards from position 0 can match only at the start, so this is a prefix test.
      // It also shows that a voucher made without a user is sent with a null user_id in first
      // place.
      EXPECT_EQ(bodies[0].get<std::string>().rfind(R"({"user_id":null,"code":")", 0), 0u) << bodies[0];
    } else {
      EXPECT_EQ(bodies[0], c.body);
    }
  }
  // The second forms of the table's paired rows.
  server().ClearRequests();
  Settle(events.CreateLiveEventClaim("e", "s", std::nullopt));
  EXPECT_EQ(Bodies("CreateLiveEventClaim").at(0), R"({"live_event_id":"e","stage_id":"s","rewards":null})");
  accounts.ListAccounts({}, {}, std::string("joe")).Wait();
  EXPECT_EQ(Bodies("ListAccounts").at(0), R"({"display_name":"joe","limit":100,"cursor":null})");
  dispatcher.OnUpdate();
}

// Each callback adds one line to heard, with the fail reason as its number followed by the text it
// was given. "claim 3 2.0.0" is thus reason 3 with the text 2.0.0, and the expected lines pin the
// numeric values of both enums.
TEST_F(DataModulesTest, VouchersThroughTheServer) {
  struct Outcome {
    std::vector<std::string> lines;
  } heard;
  auto created = [&](Voucher v) { heard.lines.push_back("created " + v.Code); };
  auto createFailed = [&](VoucherCreateFailReason r, std::string text) {
    heard.lines.push_back("create " + std::to_string(static_cast<int>(r)) + " " + text);
  };
  // " at" is added when the voucher handed to the callback already counts as claimed.
  auto claimed = [&](Voucher v) { heard.lines.push_back("claimed " + v.Code + (v.IsClaimed() ? " at" : "")); };
  auto claimFailed = [&](VoucherClaimFailReason r, std::string text) {
    heard.lines.push_back("claim " + std::to_string(static_cast<int>(r)) + " " + text);
  };
  // Checks that nothing was heard while the task was being waited for, then runs the queue and
  // returns what arrived. The lines are cleared at the end, since the next call expects to start
  // empty.
  auto settle = [&] {
    std::vector<std::string> out = heard.lines;
    EXPECT_TRUE(out.empty()) << "callbacks wait for the dispatcher";
    dispatcher.OnUpdate();
    out = heard.lines;
    heard.lines.clear();
    return out;
  };
  const DateTime later = *DateTime::ParseIso("2030-01-01T00:00:00Z");
  const std::string v1 = "V1-" + testing_support::RandomHex(4);

  vouchers.CreateVoucher(v1, "1.0.0", R"({"coins":5})", later, std::nullopt, created, createFailed).Wait();
  EXPECT_EQ(settle(), std::vector<std::string>{"created " + v1});
  // The code is taken by now, so the same call ends in create reason 1 with the code as its text.
  vouchers.CreateVoucher(v1, "1.0.0", "{}", later, std::nullopt, created, createFailed).Wait();
  EXPECT_EQ(settle(), std::vector<std::string>{"create 1 " + v1});

  vouchers.ClaimVoucher("nope", claimed, claimFailed).Wait();
  EXPECT_EQ(settle(), std::vector<std::string>{"claim 1 nope"});

  const std::string old = "OLD-" + testing_support::RandomHex(4);
  // This voucher expired nine days before the test clock. It can still be created, and claiming it
  // gives reason 2. The reason's text isn't pinned, just the start of the line.
  vouchers.CreateVoucher(old, "1.0.0", "{}", *DateTime::ParseIso("2026-03-01T00:00:00Z")).Wait();
  vouchers.ClaimVoucher(old, claimed, claimFailed).Wait();
  EXPECT_EQ(settle().at(0).rfind("claim 2 ", 0), 0u);

  const std::string v2 = "V2-" + testing_support::RandomHex(4);
  vouchers.CreateVoucher(v2, "2.0.0", "{}", later).Wait();
  // The version is changed long after Init, so the claim has to read it when it is made. 1.0.0 is
  // below the voucher's 2.0.0, and the callback is told the version needed.
  engine().application().version = "1.0.0";
  vouchers.ClaimVoucher(v2, claimed, claimFailed).Wait();
  EXPECT_EQ(settle(), std::vector<std::string>{"claim 3 2.0.0"});
  // Earlier claims in this test are recorded too, so the last body is the one that belongs to this
  // claim.
  EXPECT_NE(Bodies("ClaimVoucher").back().get<std::string>().find(R"("app_version":"1.0.0")"), std::string::npos);

  // A two-part version compares with a three-part one: 2.1 satisfies the 1.0.0 that v1 asks for.
  engine().application().version = "2.1";
  vouchers.ClaimVoucher(v1, claimed, claimFailed).Wait();
  vouchers.ClaimVoucher(v1, claimed, claimFailed).Wait();
  // Both claims were made before the queue ran, so this also checks that callbacks run in the
  // order they were queued. The repeated claim gets reason 4.
  EXPECT_EQ(settle(), (std::vector<std::string>{"claimed " + v1 + " at", "claim 4 " + v1}));

  // A user's own voucher: anyone else hears of no such code.
  const gs::SessionPtr other = SignIn();
  const std::string mine = "MINE-" + testing_support::RandomHex(4);
  vouchers.CreateVoucher(mine, "1.0", "{}", later, session->UserId()).Wait();
  VoucherModule asOther;
  // Same client and dispatcher but another session, so the server sees a different user.
  asOther.Init(client.get(), other, nullptr, nullptr, &dispatcher, true).Wait();
  asOther.ClaimVoucher(mine, claimed, claimFailed).Wait();
  EXPECT_EQ(settle(), std::vector<std::string>{"claim 1 " + mine});
  // Listed only to its user.
  auto codes = [&](VoucherModule& as) {
    std::vector<std::string> out;
    as.ListVouchers(VoucherType::UserSpecified, [&](backend::voucher::VoucherList list) {
        for (const Voucher& v : list.Vouchers) out.push_back(v.Code);
      }).Wait();
    // The callback writes to the local vector by reference, so the queue has to run before this
    // function returns.
    dispatcher.OnUpdate();
    return out;
  };
  EXPECT_EQ(codes(vouchers), std::vector<std::string>{mine});
  EXPECT_TRUE(codes(asOther).empty());

  // Failure replies carry no detail.
  Reply("ClaimVoucher", R"({"ret_code":"12004","msg":"p"})");
  vouchers.ClaimVoucher("x", claimed, claimFailed).Wait();
  Reply("ClaimVoucher", R"({"ret_code":"15000","msg":"db"})");
  vouchers.ClaimVoucher("x", claimed, claimFailed).Wait();
  // Both codes end in reason 0. For 12004 the text is empty and the server's "p" is dropped, while
  // 15000 passes its code and message on.
  EXPECT_EQ(settle(), (std::vector<std::string>{"claim 0 ", "claim 0 Code: 15000, Msg: db"}));
}

// Follows one user over three dates: 10 coins on 10 March, 20 coins and a chest on the 11th, then
// 10 coins again on the 14th after a gap.
TEST_F(DataModulesTest, DailyRewardsFollowTheServersDayAndStreak) {
  EXPECT_TRUE(daily.CanClaimDailyReward().Wait());
  const DailyReward first = daily.ClaimDailyReward().Wait();
  EXPECT_EQ(first.ClaimTime, "2026-03-10T01:00:00Z");
  EXPECT_EQ(Rewards(first.Rewards), json::parse(R"({"coins":10})"));
  EXPECT_FALSE(daily.CanClaimDailyReward().Wait());

  // The second claim of the day reaches the server, which refuses it.
  EXPECT_THROW(daily.ClaimDailyReward().Wait(), gs::ApiResponseError);
  EXPECT_EQ(Bodies("ClaimDailyReward").size(), 2u);
  EXPECT_EQ(LinesWith(LogSeverity::Error, "Code: 13000, Msg: "), 1u);

  // 00:01 on 11 March is just 23 hours and 1 minute after the first claim, so a new claim depends
  // on the calendar day and not on 24 hours having passed.
  server().SetClock(kMar10 + 86400 + 60);
  const DailyReward second = daily.ClaimDailyReward().Wait();
  EXPECT_EQ(Rewards(second.Rewards), json::parse(R"({"coins":20,"chest":{"tier":1}})")) << "nested values kept as sent";
  const DailyRewardHistory history = daily.GetDailyRewardHistory().Wait();
  // The list is optional, so it must be known to be present before the line below dereferences it.
  ASSERT_TRUE(history.DailyRewards);
  EXPECT_EQ(history.DailyRewards->size(), 2u);
  EXPECT_EQ(history.LastConsecutiveClaimCount, 2);
  EXPECT_EQ(daily.GetLastDailyReward().Wait().ClaimTime, "2026-03-11T00:01:00Z");

  // A day missed breaks the streak.
  server().SetClock(kMar10 + 4 * 86400);
  // The clock is at 14 March and the last claim was on the 11th. The count already reads 0 before
  // anything new is claimed, and the claim that follows starts over with the first reward.
  EXPECT_EQ(daily.GetDailyRewardHistory().Wait().LastConsecutiveClaimCount, 0);
  EXPECT_EQ(Json(daily.ClaimDailyReward().Wait().Rewards).dump(), R"({"coins":10})");

  Reply("ClaimDailyReward", R"({"ret_code":"3","msg":"later","data":null})");
  // This refusal comes as a nonzero ret_code in a reply with status 200 and surfaces as
  // BackendException. The server's own refusal of the second claim above surfaced as
  // ApiResponseError, so callers have to expect both.
  EXPECT_THROW(daily.ClaimDailyReward().Wait(), backend::BackendException);
  EXPECT_EQ(LinesWith(LogSeverity::Error, "Couldn't claim daily reward. Code: 3, Msg: later"), 1u);
}

// Pins the difference between a missing list, which reads as an empty optional, and an empty list,
// which reads as a present one with no entries.
TEST_F(DataModulesTest, RepliesReadAsSent) {
  Reply("GetDailyRewardHistory", R"({"ret_code":"0","msg":null,"data":{"last_consecutive_claim_count":1}})");
  EXPECT_FALSE(daily.GetDailyRewardHistory().Wait().DailyRewards);
  Reply("GetDailyRewardHistory", R"({"ret_code":"0","msg":null,"data":{"daily_rewards":[]}})");
  const auto empty = daily.GetDailyRewardHistory().Wait().DailyRewards;
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());

  Reply("GetUsersLastLiveEventCycle",
        R"({"ret_code":"0","msg":null,"data":{"status":1,"create_time":"2026-03-09T00:00:00Z","claims":[)"
        R"({"stage_id":"s1","status":0,"rewards":[],"create_time":"2026-03-09T00:00:00Z","claim_time":null,)"
        R"("last_update_time":"2026-03-09T00:00:00Z"}]}})");
  const auto cycle = events.GetUsersLastLiveEventCycle("harvest-week").Wait();
  EXPECT_EQ(cycle.Status, backend::live_events::LiveEventCycleStatus::End);
  // The reply has no end time at all, and its claim_time is null. Both read as empty optionals.
  EXPECT_FALSE(cycle.EndTime);
  ASSERT_EQ(cycle.Claims.size(), 1u);
  EXPECT_FALSE(cycle.Claims[0].ClaimTime);

  // The config's events and assets as the server serves them.
  const auto list = events.ListLiveEvents().Wait();
  ASSERT_EQ(list.LiveEvents.size(), 1u);
  EXPECT_EQ(list.LiveEvents[0].Stages.at(0).Rewards.at(0).Amount, "50");
  EXPECT_TRUE(list.LiveEvents[0].Schedule.StartTime);
  EXPECT_FALSE(list.LiveEvents[0].Schedule.EndTime);
  // With a limit of 1 the first page holds just the catalog, and its cursor leads to the second
  // asset.
  const auto page = assets.DownloadAllAssets("art", 1).Wait();
  ASSERT_EQ(page.AssetDownloadInfos.size(), 1u);
  EXPECT_TRUE(page.AssetDownloadInfos[0].IsCatalog());
  // If the first page had brought no cursor, the empty string would ask for the first page again
  // and the name check below would fail.
  const auto next = assets.DownloadAllAssets("art", 1, page.Cursor.value_or("")).Wait();
  EXPECT_EQ(next.AssetDownloadInfos.at(0).Name, "island.png");
  // The absence of a cursor marks the last page.
  EXPECT_FALSE(next.Cursor);
  EXPECT_EQ(assets.DownloadAsset("art", "island.png").Wait().DownloadUri, "https://cdn.invalid/art/island.png");
  EXPECT_THROW(assets.DownloadAsset("art", "missing.png").Wait(), backend_base::BackendException);
}

// The name must begin with lower-case "catalog" and end in ".json"; no underscore is needed. A
// folder in front or a further extension rules it out, and an empty name is accepted as input and
// gives false.
TEST(AssetDownloadInfo, IsCatalogByNameAlone) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"catalog_x.json", true},      {"catalog.json", true},      {"Catalog_x.json", false},
      {"catalog_x.json.bak", false}, {"a/catalog_x.json", false}, {"", false},
  };
  for (const auto& [name, catalog] : cases) {
    AssetDownloadInfo info;
    info.Name = name;
    EXPECT_EQ(info.IsCatalog(), catalog) << name;
  }
}

}  // namespace

namespace {

// Takes one user through the event in order: join, create a claim, mark it claimed, end. Each step
// needs the one before it, and repeated or unknown steps are tried along the way.
TEST_F(DataModulesTest, ALiveEventCycleFromJoinToEnd) {
  const std::string id = "harvest-week";
  EXPECT_FALSE(events.IsUserJoinedLiveEvent(id).Wait());
  events.JoinLiveEvent(id).Wait();
  EXPECT_TRUE(events.IsUserJoinedLiveEvent(id).Wait());

  // The stage's own rewards are kept, whatever the caller listed.
  events.CreateLiveEventClaim(id, "s1", std::vector<backend::live_events::LiveEventItem>{{"x", "gems", "9999", {}}})
      .Wait();
  // A stage can be claimed once per cycle, and a stage the event lacks is refused. The single
  // claim counted below shows that neither attempt left anything behind.
  EXPECT_THROW(events.CreateLiveEventClaim(id, "s1", std::nullopt).Wait(), gs::ApiResponseError);
  EXPECT_THROW(events.CreateLiveEventClaim(id, "nope", std::nullopt).Wait(), gs::ApiResponseError);
  auto cycle = events.GetUsersLastLiveEventCycle(id).Wait();
  ASSERT_EQ(cycle.Claims.size(), 1u);
  EXPECT_EQ(cycle.Claims[0].Rewards.at(0).ItemId, "coins");
  EXPECT_FALSE(cycle.Claims[0].ClaimTime);

  events.UpdateLiveEventClaimStatus(id, "s1", LiveEventClaimStatus::Claimed).Wait();
  // Setting the same status again is an error, not a silent success.
  EXPECT_THROW(events.UpdateLiveEventClaimStatus(id, "s1", LiveEventClaimStatus::Claimed).Wait(), gs::ApiResponseError);
  cycle = events.GetUsersLastLiveEventCycle(id).Wait();
  EXPECT_EQ(cycle.Claims.at(0).Status, LiveEventClaimStatus::Claimed);
  EXPECT_TRUE(cycle.Claims.at(0).ClaimTime);

  events.EndLiveEvent(id).Wait();
  // An ended cycle no longer counts as joined unless history is asked for, which is what the
  // second argument does.
  EXPECT_FALSE(events.IsUserJoinedLiveEvent(id).Wait());
  EXPECT_TRUE(events.IsUserJoinedLiveEvent(id, true).Wait());
  const auto data = events.GetUsersLiveEventData(id).Wait();
  ASSERT_EQ(data.Cycles.size(), 1u);
  EXPECT_EQ(data.Cycles[0].Status, backend::live_events::LiveEventCycleStatus::End);
  EXPECT_TRUE(data.Cycles[0].EndTime);
  EXPECT_THROW(events.JoinLiveEvent("no-such-event").Wait(), gs::ApiResponseError);
}

}  // namespace
