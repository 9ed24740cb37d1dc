/*
 * Checks the account module against a running test server: listing, fetching, paging, metadata
 * updates and app data. A call goes out through the client, its task is awaited, and its callbacks
 * then sit in the dispatcher until OnUpdate runs them on the test's thread, so the tests follow
 * the sequence call, Wait, OnUpdate, expect. A refused request does not throw from Wait here; it
 * arrives in the failure callback. Social events and callbacks can write to the same list, which
 * lets a test compare their order. Names and device ids are random so that accounts of other tests
 * do not match.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "backend/core/BackendAnalytics.h"
#include "backend/modules/account/AccountModule.h"
#include "framework/services/ThreadDispatcherService.h"
#include "support/EngineFixture.h"
#include "tests/backend/BackendFixture.h"
#include "tests/backend/SocialRecorder.h"

namespace {

using backend::account::Account;
using backend::account::AccountList;
using backend::account::AccountModule;
using backend::account::User;
using backend::account::UserMetadata;
using backend_testing::BackendServerTest;
using backend_testing::json;

// One module logged in with the base fixture's session. Members are destroyed in reverse order, so
// accounts goes before the dispatcher it was given, and heard outlives the recorder that writes
// into it.
class AccountModuleTest : public BackendServerTest {
 protected:
  void SetUp() override {
    BackendServerTest::SetUp();
    social = std::make_unique<backend_testing::RecordedSocialEvents>(&heard, "account");
    accounts.Init(client.get(), session, nullptr, social->get(), &dispatcher, true).Wait();
  }
  // The raw reply of an RPC, as the server wrote it.
  json Raw(const gs::SessionPtr& as, const std::string& rpc, const json& payload) {
    // Goes past the module's models, so a test can tell a key that is missing from one that is
    // present with a null value.
    return json::parse(client->Rpc(as, rpc, payload.dump()).Wait());
  }

  void TearDown() override {
    social.reset();
    BackendServerTest::TearDown();
  }

  ThreadDispatcherService dispatcher{nullptr};
  std::vector<std::string> heard;
  std::unique_ptr<backend_testing::RecordedSocialEvents> social;
  AccountModule accounts;
};

TEST_F(AccountModuleTest, ListingSendsItsSocialEventBeforeEitherCallbackOnTheMainThread) {
  const std::string joe = "joe" + testing_support::RandomHex(6);
  client->AuthenticateDevice("device-" + testing_support::RandomHex(16), joe).Wait();
  // Each case lists the complete expected order of social event and callback, so an extra, missing
  // or swapped entry fails it.
  struct Case {
    const char* name;
    std::optional<std::string> displayName;
    bool fail;
    std::vector<std::string> heard;
  };
  const std::vector<Case> cases = {
      {"a name of three or more is searched",
       joe,
       false,
       {R"(social {"category":"friends","type":"search_friend","type_val":")" + joe + R"(","status":true})",
        "success 1 " + joe}},
      {"two characters search without a name",
       std::string("jo"),
       false,
       {R"(social {"category":"friends","type":"search_friend","type_val":null,"status":true})", "success"}},
      {"a failure reports status false first",
       joe,
       true,
       {R"(social {"category":"friends","type":"search_friend","type_val":")" + joe + R"(","status":false})",
        "failure"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    heard.clear();
    // The scripted error answers the next ListAccounts request in place of the server's own
    // handling.
    if (c.fail) ReplyError("ListAccounts", 500, R"({"code":"15000","msg":"db","detail":"d"})");
    accounts
        .ListAccounts(
            [&](AccountList list) {
              std::string line = "success";
              // Repeats the module's limit of three characters. With a shorter name the search is
              // not narrowed, so the number of accounts depends on what else the server holds and
              // is left out of the line.
              if (c.displayName && c.displayName->size() > 2)
                line += " " + std::to_string(list.Accounts.size()) + " " + list.Accounts.at(0).User.Username;
              heard.push_back(line);
            },
            [&] { heard.push_back("failure"); }, c.displayName)
        .Wait();
    EXPECT_TRUE(heard.empty()) << "nothing before the dispatcher's update";
    dispatcher.OnUpdate();
    EXPECT_EQ(heard, c.heard);
  }

  heard.clear();
  accounts.ListAccountsByScore(10, 20, [&](AccountList) { heard.push_back("success"); }).Wait();
  dispatcher.OnUpdate();
  EXPECT_EQ(
      heard,
      (std::vector<std::string>{
          R"(social {"category":"friends","type":"list_accounts_by_score","type_val":"minScore: 10, maxScore: 20","status":true})",
          "success"}));
}

TEST_F(AccountModuleTest, AnotherUsersAccountHasNoEmailCustomIdOrCredentials) {
  const std::string customId = "custom-" + testing_support::RandomHex(8);
  const gs::SessionPtr a = client->AuthenticateCustom(customId).Wait();
  const std::string deviceB = "device-" + testing_support::RandomHex(16);
  const gs::SessionPtr b = client->AuthenticateDevice(deviceB).Wait();

  // The owner's view comes first: it proves that the custom id is stored and that the keys exist,
  // so their absence below means they were withheld.
  const json own = Raw(a, "GetAccount", json::object()).at("data");
  EXPECT_EQ(own.at("custom_id"), customId);
  EXPECT_TRUE(own.contains("email"));
  // Each user looks at the other: b reads a, who has a custom id, and a reads b, who has a device.
  // The second call passes the device id under the key user_id, which is the name this RPC takes
  // it by.
  for (const json& seen : {Raw(b, "GetAccountByUserId", {{"user_id", a->UserId()}}).at("data"),
                           Raw(a, "GetAccountByDeviceId", {{"user_id", deviceB}}).at("data")}) {
    SCOPED_TRACE(seen.dump());
    for (const char* hidden : {"email", "custom_id", "devices"}) EXPECT_FALSE(seen.contains(hidden)) << hidden;
    EXPECT_FALSE(seen.at("user").contains("facebook_id"));
  }

  // Through the module the other's account reads with neither.
  AccountModule asB;
  // Shares the fixture's dispatcher and recorder but acts as user b, so its callbacks are also run
  // by dispatcher.OnUpdate.
  asB.Init(client.get(), b, nullptr, social->get(), &dispatcher, true).Wait();
  std::optional<Account> seen;
  asB.FetchAccountByUserId(a->UserId(), [&](Account account) { seen = std::move(account); }).Wait();
  dispatcher.OnUpdate();
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->User.Id, a->UserId());
  EXPECT_FALSE(seen->Email);
  EXPECT_FALSE(seen->CustomId);

  // An unknown user is refused, never an empty account.
  bool failed = false;
  asB.FetchAccountByUserId("nobody", {}, [&] { failed = true; }).Wait();
  dispatcher.OnUpdate();
  EXPECT_TRUE(failed);
}

TEST_F(AccountModuleTest, PagesFollowTheirOpaqueCursor) {
  const std::string name = "pager" + testing_support::RandomHex(6);
  for (int i = 0; i < 3; ++i)
    client->AuthenticateDevice("device-" + testing_support::RandomHex(16), name + "-" + std::to_string(i)).Wait();
  std::vector<std::string> seen;
  // Empty for the first page; afterwards it carries the cursor of the page before.
  std::optional<std::string> cursor;
  // Three accounts at two a page come as two and then one. The bound leaves room for one empty
  // last page and stops a cursor that never ends from looping forever.
  for (int page = 0; page < 3; ++page) {
    // Fresh for each page, so a call that answers nothing fails the assertion below instead of
    // passing with the previous page.
    std::optional<AccountList> got;
    accounts.ListAccounts([&](AccountList list) { got = std::move(list); }, {}, name, 2, cursor).Wait();
    dispatcher.OnUpdate();
    ASSERT_TRUE(got);
    for (const Account& a : got->Accounts) seen.push_back(a.User.Username);
    cursor = got->Cursor;
    if (!cursor) break;
    EXPECT_EQ(cursor->find(name), std::string::npos) << "the cursor names no user";
  }
  EXPECT_EQ(seen.size(), 3u);
  // Sorted because the test does not fix the order in which the server lists accounts, just that
  // none is lost or repeated.
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<std::string>{name + "-0", name + "-1", name + "-2"}));

  // A limit outside 1 to 100 and a cursor of another shape are refused.
  bool refused = false;
  accounts
      .ListAccounts(
          {}, [&] { refused = true; }, name, 101)
      .Wait();
  dispatcher.OnUpdate();
  EXPECT_TRUE(refused);
  refused = false;
  accounts
      .ListAccounts(
          {}, [&] { refused = true; }, name, 2, std::string("zz"))
      .Wait();
  dispatcher.OnUpdate();
  EXPECT_TRUE(refused);
}

TEST_F(AccountModuleTest, CountryCodeAndLastOnlineTimeReachTheMetadata) {
  std::vector<std::string> done;
  accounts.SetCountryCode("NL", [&] { done.push_back("country"); }).Wait();
  accounts.SetLastOnlineTime(*DateTime::ParseIso("2026-03-04T05:06:07Z"), [&] { done.push_back("online"); }).Wait();
  std::optional<Account> own;
  accounts.FetchAccount([&](Account account) { own = std::move(account); }).Wait();
  // One update delivers the callbacks of all three calls, and done shows that they run in the
  // order they were queued.
  dispatcher.OnUpdate();
  EXPECT_EQ(done, (std::vector<std::string>{"country", "online"}));
  ASSERT_TRUE(own);
  EXPECT_EQ(own->User.Metadata.CountryCode, "NL");
  EXPECT_EQ(own->User.Metadata.LastOnlineTime, *DateTime::ParseIso("2026-03-04T05:06:07Z"));

  // A country code that is not one is refused; what was stored stays.
  bool refused = false;
  accounts.SetCountryCode("not-a-country-code", {}, [&] { refused = true; }).Wait();
  dispatcher.OnUpdate();
  EXPECT_TRUE(refused);
}

// Both callbacks receive the map that was sent, whatever the server answers, so a caller can match
// an outcome to its request. The four runs cover a success, an error reply, a dropped connection
// and the server's own handling.
TEST_F(AccountModuleTest, SendAppDataHandsOnTheCallersOwnMap) {
  const AccountModule::AppData sent = {{"level", Json(7)}, {"tags", Json::array({"a", Json{{"b", 1}}})}};
  std::vector<std::string> outcome;
  auto run = [&] {
    outcome.clear();
    accounts
        .SendAppData(
            sent, [&](AccountModule::AppData map) { outcome.push_back("success " + backend::ToJson(map).dump()); },
            [&](AccountModule::AppData map, std::string text) {
              outcome.push_back("failure " + backend::ToJson(map).dump() + " " + text);
            })
        .Wait();
    dispatcher.OnUpdate();
  };
  const std::string map = backend::ToJson(sent).dump();

  // The reply claims level 99 while 7 was sent; the callback must still show 7.
  Reply("SendAppData", R"({"ret_code":"0","msg":null,"data":{"level":99}})");
  run();
  EXPECT_EQ(outcome, std::vector<std::string>{"success " + map});

  ReplyError("SendAppData", 400, R"({"code":"12000","msg":"bad","detail":"d"})");
  run();
  // The text handed to the failure callback is the detail field of the error body, not its msg.
  EXPECT_EQ(outcome, std::vector<std::string>{"failure " + map + " d"});

  server().Script("rpc/SendAppData", json::array({{{"drop", true}}}));
  run();
  ASSERT_EQ(outcome.size(), 1u);
  // The wording of a transport error is not fixed, so this checks that the line starts with the
  // map and, below, that some text follows.
  EXPECT_EQ(outcome[0].rfind("failure " + map + " ", 0), 0u);
  EXPECT_GT(outcome[0].size(), ("failure " + map + " ").size()) << "the transport error's message";

  // Unscripted, the server keeps it.
  run();
  EXPECT_EQ(outcome, std::vector<std::string>{"success " + map});
}

// Builds the models straight from records, with no server. Metadata arrives as JSON text inside
// the record, and the constructor parses it: absent keys leave the optionals empty and the time at
// its default.
TEST(AccountModels, UserFromAClientRecordReadsItsMetadataText) {
  gs::ApiUser record;
  record.Id = "u1";
  record.Username = "ann";
  record.EdgeCount = 3;
  record.Online = true;
  record.CreateTime = "2026-01-02T03:04:05Z";
  record.Metadata = "{}";
  const User empty(record);
  EXPECT_EQ(empty.Id, "u1");
  EXPECT_EQ(empty.Username, "ann");
  EXPECT_EQ(empty.EdgeCount, 3);
  EXPECT_TRUE(empty.Online);
  EXPECT_EQ(empty.CreateTime, "2026-01-02T03:04:05Z");
  EXPECT_FALSE(empty.Metadata.CountryCode);
  EXPECT_FALSE(empty.Metadata.Stats);
  EXPECT_EQ(empty.Metadata.LastOnlineTime, DateTime{});

  record.Metadata = R"({"country_code":"DE","stats":{"score":9007199254740993}})";
  const User full(record);
  EXPECT_EQ(full.Metadata.CountryCode, "DE");
  ASSERT_TRUE(full.Metadata.Stats);
  // 9007199254740993 is 2^53 + 1, which a double cannot hold; a score read through one would come
  // back as 9007199254740992.
  EXPECT_EQ(full.Metadata.Stats->Score, 9007199254740993);

  // Metadata that is not a JSON object must throw, including valid JSON such as null or an array,
  // rather than give a user with default fields.
  for (const char* bad : {"", "null", "[]", "not json"}) {
    SCOPED_TRACE(bad);
    record.Metadata = bad;
    EXPECT_ANY_THROW(User{record});
  }
  EXPECT_EQ(backend::account::UserSummary(R"({"id":"u","username":"n","display_name":null,"score":5})").Score, 5);
}

}  // namespace
