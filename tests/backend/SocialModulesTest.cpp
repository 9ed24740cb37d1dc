/*
 * Drives the invite, profile, gift and friends modules through a real client, first with scripted
 * replies and then against the server's own rules. Request tables compare the exact text the
 * server recorded, while the other tests check reasons, texts, order and threads. Some callbacks
 * run where the call completed, so Wait is enough for them; others are queued and need
 * dispatcher.OnUpdate on the test's thread. Social events and test callbacks often write into the
 * one heard vector, whose order then shows which came first. The server tests log in several
 * players over one client and look at a relation from both ends.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "backend/core/BackendAnalytics.h"
#include "backend/modules/friends/FriendsModule.h"
#include "backend/modules/gift/GiftModule.h"
#include "backend/modules/invite/InviteModule.h"
#include "backend/modules/profile/ProfileModule.h"
#include "framework/services/ThreadDispatcherService.h"
#include "support/EngineFixture.h"
#include "tests/backend/BackendFixture.h"
#include "tests/backend/SocialRecorder.h"

namespace {

using backend::friends::Friend;
using backend::friends::FriendHash;
using backend::friends::FriendList;
using backend::friends::FriendModuleFailureReason;
using backend::friends::FriendsModule;
using backend::friends::FriendState;
using backend::gift::GiftModule;
using backend::gift::GiftType;
using backend::gift::ReceivedGift;
using backend::gift::ReceivedGiftGroupList;
using backend::gift::SentGift;
using backend::invite::CreateInviteAcknowledgementFailReason;
using backend::invite::GetLastInviteClaimFailReason;
using backend::invite::InviteModule;
using backend::profile::FacebookImage;
using backend::profile::FacebookImageMap;
using backend::profile::GetFacebookImageFailReason;
using backend::profile::ProfileModule;
using backend_testing::BackendServerTest;
using backend_testing::json;

// Wraps data in a success envelope: Ok("null") gives {"ret_code":"0","msg":null,"data":null}. The
// text is joined in without escaping, so data must already be valid JSON, and a string needs its
// own quotes, as in Ok("\"99\"").
std::string Ok(const std::string& data) { return R"({"ret_code":"0","msg":null,"data":)" + data + "}"; }

// A server refusal's message text.
std::string Refusal(const char* code, const char* detail) {
  // Returned as text and not as an object, because a refusal travels as a string inside the error
  // reply's message. In the tests below the code picks the failure reason, and the detail is the
  // text that callbacks with a text argument receive.
  return json{{"code", code}, {"msg", "refused"}, {"detail", detail}}.dump();
}

// One instance of each social module, all on the same client, session, dispatcher and social
// recorder. The scripted tests use it directly, and SocialServerTest adds players with modules of
// their own on top of it.
class SocialModulesTest : public BackendServerTest {
 protected:
  void SetUp() override {
    BackendServerTest::SetUp();
    social = std::make_unique<backend_testing::RecordedSocialEvents>(&heard, "social");
    invites.Init(client.get(), session, nullptr, social->get(), &dispatcher, true).Wait();
    profiles.Init(client.get(), session, nullptr, social->get(), &dispatcher, true).Wait();
    gifts.Init(client.get(), session, nullptr, social->get(), &dispatcher, true).Wait();
    // The empty map leaves max_friend_count out, which is why GetFriendsConfig throws until the
    // config test calls Init again with a value.
    friends.Init(client.get(), session, nullptr, social->get(), &dispatcher, true, backend::ModuleConfigMap{}).Wait();
  }
  void TearDown() override {
    social.reset();
    BackendServerTest::TearDown();
  }

  // One call with the scripted reply; the body the server got.
  json BodyOf(const char* rpc, const std::function<async::Task<void>()>& call) {
    // The data is null because the outgoing request is all that matters here. Requests are cleared
    // just before the call, so exactly one is expected. With none recorded, the expectation has
    // already failed and a null json is returned instead of indexing an empty array.
    Reply(rpc, Ok("null"));
    server().ClearRequests();
    call().Wait();
    const json requests = server().Requests();
    EXPECT_EQ(requests.size(), 1u);
    if (requests.empty()) return json();
    EXPECT_EQ(requests[0].at("operation"), std::string("rpc/") + rpc);
    return requests[0].at("body");
  }
  // A reply that comes late enough that the caller is waiting on it, so it
  // completes on the client's thread.
  static void ReplyLate(const std::string& rpc, const std::string& body, int status = 200) {
    server().Script("rpc/" + rpc, json::array({{{"status", status}, {"body", body}, {"delay_ms", 50}}}));
  }
  // The caller meets a transport error that carries no refusal code, so the modules cannot pick a
  // specific reason and report the unknown one.
  static void Drop(const char* rpc) { server().Script(std::string("rpc/") + rpc, json::array({{{"drop", true}}})); }
  bool OnMain() const { return std::this_thread::get_id() == mainThread; }

  // One row of a request table. The body is built from a raw string, so it is a JSON string
  // holding text and not a parsed object: the same keys in another order, an extra space or a
  // left-out null would fail the comparison.
  struct RequestCase {
    const char* name;
    const char* rpc;
    std::function<async::Task<void>(SocialModulesTest&)> call;
    json body;  // the text the server got; null: no payload at all
  };
  void ExpectBodies(const std::vector<RequestCase>& cases) {
    for (const RequestCase& c : cases) {
      SCOPED_TRACE(c.name);
      EXPECT_EQ(BodyOf(c.rpc, [&] { return c.call(*this); }), c.body);
    }
    // Runs what the whole table queued while the modules and the recorder still exist.
    dispatcher.OnUpdate();
  }

 public:
  // These members are public because the case lambdas sit in classes derived from this one and
  // reach them through a SocialModulesTest&, which C++ refuses for protected non-static members.
  // The id is taken when the fixture is built, on the thread that runs the test, and OnMain
  // compares against it.
  std::thread::id mainThread = std::this_thread::get_id();
  // Declared ahead of the modules that are given its address, so it is destroyed after them. The
  // tests call OnUpdate by hand, which lets them look at the state before and after queued work
  // runs.
  ThreadDispatcherService dispatcher{nullptr};
  // The recorder writes here through the pointer it was built with, and tests push their own
  // entries into the same vector. Declared before social, so it outlives the recorder.
  std::vector<std::string> heard;
  std::unique_ptr<backend_testing::RecordedSocialEvents> social;
  InviteModule invites;
  ProfileModule profiles;
  GiftModule gifts;
  FriendsModule friends;
};

// --- invites -----------------------------------------------------------------

TEST_F(SocialModulesTest, InviteRequestsAreWrittenWhole) {
  // Defaults are written out on the wire: a claim without data sends an empty object, and a list
  // without a page sends limit 100 and a null cursor. Operations without arguments send no payload
  // at all, so their rows expect nullptr and not "{}".
  ExpectBodies({
      {"an acknowledgement", "CreateInviteAcknowledgement",
       [](SocialModulesTest& t) { return t.invites.CreateInviteAcknowledgement("r", "d", "v"); },
       R"({"referenced_user_id":"r","installed_device_id":"d","installed_velk_id":"v"})"},
      {"a claim without data", "CreateInviteClaim", [](SocialModulesTest& t) { return t.invites.CreateInviteClaim(3); },
       R"({"total_invite_acknowledgement_count":3,"claim_data":{}})"},
      {"a claim with data", "CreateInviteClaim",
       [](SocialModulesTest& t) {
         return t.invites.CreateInviteClaim(5, {}, {}, std::map<std::string, Json>{{"gems", 10}});
       },
       R"({"total_invite_acknowledgement_count":5,"claim_data":{"gems":10}})"},
      {"a read", "ReadInviteAcknowledgement",
       [](SocialModulesTest& t) { return t.invites.ReadInviteAcknowledgement("d"); }, R"({"installed_device_id":"d"})"},
      {"acknowledgements by default", "ListInviteAcknowledgements",
       [](SocialModulesTest& t) { return t.invites.ListInviteAcknowledgements(); }, R"({"limit":100,"cursor":null})"},
      {"claims of a page", "ListInviteClaims",
       [](SocialModulesTest& t) { return t.invites.ListInviteClaims({}, {}, 5, "c"); }, R"({"limit":5,"cursor":"c"})"},
      {"the count", "GetInviteAcknowledgementCount",
       [](SocialModulesTest& t) { return t.invites.GetInviteAcknowledgementCount(); }, nullptr},
      {"the last claim", "GetLastInviteClaim", [](SocialModulesTest& t) { return t.invites.GetLastInviteClaim(); },
       nullptr},
      {"a claims reset", "ResetInviteClaims", [](SocialModulesTest& t) { return t.invites.ResetInviteClaims(); },
       nullptr},
      {"an acknowledgements reset", "ResetInviteAcknowledgements",
       [](SocialModulesTest& t) { return t.invites.ResetInviteAcknowledgements(); }, nullptr},
  });
}

// The expected text begins with the number of the reason's enum value: code 13000 gives "1 " and
// the detail, while another code or a dropped connection gives "0 ".
TEST_F(SocialModulesTest, AFailedAcknowledgementIsQueuedWithItsReasonAndText) {
  struct Case {
    const char* name;
    std::function<void()> script;
    std::string heard;
  };
  const Case cases[] = {
      {"already referenced",
       [] { ReplyError("CreateInviteAcknowledgement", 400, Refusal("13000", "device d is referenced")); },
       "1 device d is referenced"},
      {"another code", [] { ReplyError("CreateInviteAcknowledgement", 400, Refusal("15000", "db")); }, "0 db"},
      {"a dropped connection", [this] { Drop("CreateInviteAcknowledgement"); }, "0 "},
  };
  std::vector<std::string> events;
  invites.OnInviteAcknowledgementCreateFailed.Subscribe(
      engine::Delegate<void(CreateInviteAcknowledgementFailReason, std::string)>::From(
          [&](CreateInviteAcknowledgementFailReason r, std::string t) {
            // The suffix turns a handler on the wrong thread into a text mismatch in the rows that
            // compare the whole text.
            events.push_back(std::to_string(static_cast<int>(r)) + " " + t + (OnMain() ? "" : " off-main"));
          }));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    c.script();
    invites.CreateInviteAcknowledgement("r", "d", "v").Wait();
    // Wait returns with the failure still in the dispatcher's queue. The event is raised by
    // OnUpdate, and so on the thread that calls it.
    EXPECT_TRUE(events.empty()) << "queued, not raised";
    dispatcher.OnUpdate();
    // Asserted, because the checks below index events[0]. For the dropped connection "0 " alone is
    // 2 characters long, so a size above 2 means that some error text followed the reason.
    ASSERT_EQ(events.size(), 1u);
    // The dropped connection's text is the transport error's own.
    if (std::string(c.name) == "a dropped connection")
      EXPECT_GT(events[0].size(), 2u) << events[0];
    else
      EXPECT_EQ(events[0], c.heard);
  }
}

TEST_F(SocialModulesTest, InviteCallbacksRunWhereTheCallCompletedAfterTheSuccessLine) {
  const json claim = {{"invite_acknowledgement_count", 3},
                      {"claim_data", {{"a", {{"n", 1}}}}},
                      {"create_time", "2026-01-01T00:00:00Z"}};
  // The delay matters to the offMain check: if the reply were there before the caller waited, the
  // callback could run on the test's own thread.
  ReplyLate("CreateInviteClaim", Ok(claim.dump()));
  // Atomic, since the callback writes them on the client's thread and the test reads them on its
  // own.
  std::atomic<bool> lineFirst{false}, offMain{false}, done{false};
  invites
      .CreateInviteClaim(3,
                         [&](backend_base::InviteClaim c) {
                           lineFirst = log->Contains("Created InviteClaim Successfully");
                           offMain = !OnMain();
                           // Checks the parsed claim as well as the call: done stays false if the
                           // callback never runs or if the count is not 3.
                           done = c.InviteAcknowledgementCount == 3;
                         })
      .Wait();
  EXPECT_TRUE(done);
  EXPECT_TRUE(lineFirst);
  EXPECT_TRUE(offMain);

  struct Case {
    const char* name;
    std::function<void()> script;
    GetLastInviteClaimFailReason reason;
  };
  // Code 14000 is what tells "no claim yet" from a real failure. Code 15000 and a connection that
  // gives no code at all both end as Unknown.
  const Case cases[] = {
      {"none", [] { ReplyError("GetLastInviteClaim", 404, Refusal("14000", "no claim")); },
       GetLastInviteClaimFailReason::NotFound},
      {"a database error", [] { ReplyError("GetLastInviteClaim", 500, Refusal("15000", "db")); },
       GetLastInviteClaimFailReason::Unknown},
      {"a dropped connection", [this] { Drop("GetLastInviteClaim"); }, GetLastInviteClaimFailReason::Unknown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.script();
    // Made anew for each row, so a callback that does not run leaves it empty and the comparison
    // fails. There is no OnUpdate here, because this callback has already run when Wait returns.
    std::optional<GetLastInviteClaimFailReason> got;
    invites.GetLastInviteClaim({}, [&](GetLastInviteClaimFailReason r) { got = r; }).Wait();
    EXPECT_EQ(got, c.reason);
  }
}

// --- profile -----------------------------------------------------------------

TEST_F(SocialModulesTest, ProfileRequestsAreWrittenWhole) {
  // An empty owner list is still sent, as "owner_ids":[], and does not turn into a call without a
  // payload. The own picture needs no owner, so that request has none.
  ExpectBodies({
      {"a score", "UpdateAccountScore", [](SocialModulesTest& t) { return t.profiles.SetScore(5); }, R"({"score":5})"},
      {"a sub-score", "UpdateAccountSubScore", [](SocialModulesTest& t) { return t.profiles.SetSubScore(9); },
       R"({"sub_score":9})"},
      {"a display name", "UpdateDisplayName", [](SocialModulesTest& t) { return t.profiles.SetDisplayName("n"); },
       R"({"display_name":"n"})"},
      {"an avatar", "UpdateAvatarUrl", [](SocialModulesTest& t) { return t.profiles.SetAvatar("u"); },
       R"({"avatar_url":"u"})"},
      {"a picture", "SaveFacebookImage", [](SocialModulesTest& t) { return t.profiles.SaveFacebookImage("aGk="); },
       R"({"base64_image":"aGk="})"},
      {"the own picture", "GetFacebookImage", [](SocialModulesTest& t) { return t.profiles.FetchFacebookImage(); },
       nullptr},
      {"no owners' pictures", "GetFacebookImages",
       [](SocialModulesTest& t) { return t.profiles.FetchFacebookImages({}); }, R"({"owner_ids":[]})"},
      {"owners' pictures", "GetFacebookImages",
       [](SocialModulesTest& t) {
         return t.profiles.FetchFacebookImages({"a", "b"});
       },
       R"({"owner_ids":["a","b"]})"},
  });
}

TEST_F(SocialModulesTest, TheSubScoreSentReachesTheCallbackThenTheEventAtTheNextUpdate) {
  // The scripted answer is 99 while 9 is sent. The 9 expected below therefore shows that the
  // callback and the event carry the caller's argument and not the reply's value.
  Reply("UpdateAccountSubScore", Ok("\"99\""));
  std::vector<std::string> order;
  profiles.OnAccountSubScoreUpdated.Subscribe(
      engine::Delegate<void(int64_t)>::From([&](int64_t v) { order.push_back("event " + std::to_string(v)); }));
  profiles.SetSubScore(9, [&](int64_t v) { order.push_back("callback " + std::to_string(v)); }).Wait();
  // Both wait in the queue after a success, and a single OnUpdate then runs them, the callback
  // ahead of the event.
  EXPECT_TRUE(order.empty());
  dispatcher.OnUpdate();
  EXPECT_EQ(order, (std::vector<std::string>{"callback 9", "event 9"}));
}

TEST_F(SocialModulesTest, AFailedAvatarSendsItsSocialEventThenTheCallbackThenTheEventInOneAction) {
  ReplyError("UpdateAvatarUrl", 500, "scripted failure");
  // The listener, both callbacks and the social recorder all write into heard, so the one
  // comparison below proves their order and also that "success" was not called.
  profiles.OnAccountAvatarUpdateFailed.Subscribe(engine::Delegate<void()>::From([&] { heard.push_back("event"); }));
  profiles
      .SetAvatar(
          "u", [&](std::string) { heard.push_back("success"); }, [&] { heard.push_back("failure"); })
      .Wait();
  EXPECT_TRUE(heard.empty());
  // One update must deliver all three entries. The social event reports the avatar that was tried,
  // "u", with status false.
  dispatcher.OnUpdate();
  EXPECT_EQ(heard, (std::vector<std::string>{
                       R"(social {"category":"profile","type":"change_avatar","type_val":"u","status":false})",
                       "failure", "event"}));
}

TEST_F(SocialModulesTest, PictureFailuresCarryTheirReasonAndRunOffTheMainThread) {
  struct Case {
    const char* name;
    std::function<void()> script;
    GetFacebookImageFailReason reason;
    std::string text;  // empty: the transport's own message, not checked
  };
  // These rows nest the refusal by hand: the HTTP body is an object whose message is the refusal's
  // text. The callback should get the inner detail, so the first row expects "no picture of u".
  // All three replies are delayed, because the test also checks that the callback runs off the
  // main thread.
  const Case cases[] = {
      {"none stored",
       [] {
         ReplyLate("GetFacebookImage", json{{"message", Refusal("14000", "no picture of u")}}.dump(), 404);
       },
       GetFacebookImageFailReason::NotFound, "no picture of u"},
      {"another code",
       [] {
         ReplyLate("GetFacebookImage", json{{"message", Refusal("13500", "not yours")}}.dump(), 400);
       },
       GetFacebookImageFailReason::Unknown, "not yours"},
      {"a dropped connection",
       [] {
         server().Script("rpc/GetFacebookImage", json::array({{{"drop", true}, {"delay_ms", 50}}}));
       },
       GetFacebookImageFailReason::Unknown, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.script();
    // Empty until the callback runs, so a missing callback fails the comparison even in the row
    // that expects Unknown.
    std::optional<GetFacebookImageFailReason> reason;
    std::string text;
    bool offMain = false;
    profiles
        .FetchFacebookImage({},
                            [&](GetFacebookImageFailReason r, std::string t) {
                              reason = r;
                              text = t;
                              offMain = !OnMain();
                            })
        .Wait();
    EXPECT_EQ(reason, c.reason);
    if (!c.text.empty()) {
      EXPECT_EQ(text, c.text);
    }
    EXPECT_TRUE(offMain);
  }
  // The wire's update_time ends up in CreateTime, as the last check shows, and formatting it gives
  // the same text back.
  Reply("GetFacebookImages", Ok(R"({"a":{"base64_image":"aGk=","update_time":"2026-01-02T03:04:05Z"}})"));
  FacebookImageMap got;
  profiles.FetchFacebookImages({"a"}, [&](FacebookImageMap m) { got = m; }).Wait();
  ASSERT_EQ(got.count("a"), 1u);
  EXPECT_EQ(got.at("a").Base64Image, "aGk=");
  EXPECT_EQ(got.at("a").CreateTime.ToIsoString(), "2026-01-02T03:04:05Z");
}

// --- gifts -------------------------------------------------------------------

TEST_F(SocialModulesTest, GiftRequestsAreWrittenWhole) {
  // The choice in RemoveSentGifts has more than two states: left out it is sent as null, while an
  // explicit false is sent as false. GiftType goes out as a number, User as 1 and Default as 0.
  // The id lists have different keys per operation: gift_ids, received_gift_ids and sent_gift_ids.
  ExpectBodies({
      {"gifts", "SendGifts",
       [](SocialModulesTest& t) {
         return t.gifts.SendGifts("g", {"a", "b"}, GiftType::User, 60, 3600, {{"k", "v"}});
       },
       R"({"gift_group_id":"g","user_ids":["a","b"],"type":1,"cool_down_duration":60,"expire_duration":3600,"custom_data":{"k":"v"}})"},
      {"received groups by default", "ListReceivedGiftGroups",
       [](SocialModulesTest& t) { return t.gifts.ListReceivedGiftGroups(); }, R"({"limit":100,"cursor":null})"},
      {"sent groups of a page", "ListSentGiftGroups",
       [](SocialModulesTest& t) { return t.gifts.ListSentGiftGroups({}, {}, 7, "c"); }, R"({"limit":7,"cursor":"c"})"},
      {"a claim", "ClaimGifts", [](SocialModulesTest& t) { return t.gifts.ClaimGifts("g", {"x"}); },
       R"({"gift_group_id":"g","gift_ids":["x"]})"},
      {"received removal", "RemoveReceivedGifts",
       [](SocialModulesTest& t) { return t.gifts.RemoveReceivedGifts("g", {"x"}); },
       R"({"gift_group_id":"g","received_gift_ids":["x"]})"},
      {"sent removal without a choice", "RemoveSentGifts",
       [](SocialModulesTest& t) { return t.gifts.RemoveSentGifts("g", {"s1"}); },
       R"({"gift_group_id":"g","sent_gift_ids":["s1"],"remove_from_receiver":null})"},
      {"sent removal kept at the receiver", "RemoveSentGifts",
       [](SocialModulesTest& t) { return t.gifts.RemoveSentGifts("g", {"s1"}, false); },
       R"({"gift_group_id":"g","sent_gift_ids":["s1"],"remove_from_receiver":false})"},
      {"a group removal", "RemoveGiftGroups", [](SocialModulesTest& t) { return t.gifts.RemoveGiftGroups("g"); },
       R"({"gift_group_id":"g"})"},
      {"random received", "ReceiveRandomGifts",
       [](SocialModulesTest& t) { return t.gifts.ReceiveRandomGifts("g", 1, 2, 3); },
       R"({"gift_group_id":"g","cool_down_duration":1,"expire_duration":2,"count":3})"},
      {"random sent", "SendRandomGifts",
       [](SocialModulesTest& t) { return t.gifts.SendRandomGifts("g", 1, 2, 3, GiftType::Default, {}); },
       R"({"gift_group_id":"g","cool_down_duration":1,"expire_duration":2,"count":3,"type":0,"custom_data":{}})"},
      {"random claims", "ClaimRandomGifts", [](SocialModulesTest& t) { return t.gifts.ClaimRandomGifts("g", 4); },
       R"({"gift_group_id":"g","count":4})"},
  });
}

TEST_F(SocialModulesTest, GiftPagesAndRemovalsHandOverWhatTheServerSent) {
  // The cursor is spliced in as JSON text, so the first round sends a JSON null and the second the
  // string "next" with its quotes.
  for (const char* cursor : {"null", "\"next\""}) {
    SCOPED_TRACE(cursor);
    Reply("ListReceivedGiftGroups",
          Ok(std::string(R"({"received_gift_groups":[{"id":"g","gifts":[{"id":"x","sender_id":"a"}]}],"cursor":)") +
             cursor + "}"));
    std::optional<ReceivedGiftGroupList> page;
    gifts.ListReceivedGiftGroups([&](ReceivedGiftGroupList p) { page = p; }).Wait();
    dispatcher.OnUpdate();
    ASSERT_TRUE(page);
    // The loop variable is a const char*, so it is made a std::string first; comparing it with the
    // literal directly would compare addresses. A null cursor must arrive as nullopt and not as an
    // empty string.
    EXPECT_EQ(page->Cursor, std::string(cursor) == "null" ? std::nullopt : std::optional<std::string>("next"));
    EXPECT_EQ(page->ReceivedGiftGroups.at(0).Gifts.at(0).SenderId, "a");
    EXPECT_TRUE(log->Contains("Listed ReceivedGiftGroups Successfully"));
  }
  // The server answers a sent-gift removal with the receivers' records, hence ReceivedGift and not
  // SentGift in the callback.
  Reply("RemoveSentGifts", Ok(R"([{"id":"r1","sender_id":"me","is_claimed":false}])"));
  std::vector<ReceivedGift> removed;
  gifts.RemoveSentGifts("g", {"s1"}, std::nullopt, [&](std::vector<ReceivedGift> r) { removed = r; }).Wait();
  dispatcher.OnUpdate();
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_EQ(removed[0].Id, "r1");
  EXPECT_FALSE(removed[0].ClaimTime) << "no \"claim_time\", no claim time";
}

TEST_F(SocialModulesTest, RandomGiftOperationsAreQuietAndAllFailuresLookAlike) {
  // Cleared so that the two log checks below cover the three random operations alone.
  log->Clear();
  int calls = 0;
  Reply("ReceiveRandomGifts", Ok("[]"));
  gifts.ReceiveRandomGifts("g", 1, 2, 3, [&](std::vector<ReceivedGift>) { ++calls; }).Wait();
  ReplyError("SendRandomGifts", 500, Refusal("10000", "x"));
  gifts.SendRandomGifts("g", 1, 2, 3, GiftType::User, {}, {}, [&] { ++calls; }).Wait();
  Reply("ClaimRandomGifts", Ok("[]"));
  gifts.ClaimRandomGifts("g", 1, [&](std::vector<ReceivedGift>) { ++calls; }).Wait();
  dispatcher.OnUpdate();
  // Two success callbacks and one failure callback make 3. SendRandomGifts is given an empty
  // success callback, so its share must come from the failure.
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(log->Count("Successfully"), 0u);
  EXPECT_EQ(LinesWith(engine::LogSeverity::Error, "x"), 0u) << "always quiet";

  std::vector<std::string> outcomes;
  // The failure callback of ClaimGifts takes no argument, so a refusal with a code and a dropped
  // connection leave the same "failure" entry.
  ReplyError("ClaimGifts", 400, Refusal("13500", "not yours"));
  gifts
      .ClaimGifts(
          "g", {"x"}, [&](std::vector<ReceivedGift>) { outcomes.push_back("ok"); },
          [&] { outcomes.push_back("failure"); })
      .Wait();
  Drop("ClaimGifts");
  gifts
      .ClaimGifts(
          "g", {"x"}, [&](std::vector<ReceivedGift>) { outcomes.push_back("ok"); },
          [&] { outcomes.push_back("failure"); })
      .Wait();
  dispatcher.OnUpdate();
  EXPECT_EQ(outcomes, (std::vector<std::string>{"failure", "failure"}));
}

TEST(GiftRecords, ExpiryIsStrictlyAfterTheExpireTime) {
  SentGift gift;
  // One tick is the smallest step of DateTime, so the two checks pin the edge: at the expire time
  // the gift still counts, and one tick later it has expired.
  gift.ExpireTime = *DateTime::ParseIso("2026-01-01T00:00:00Z");
  EXPECT_FALSE(gift.IsExpired(gift.ExpireTime));
  EXPECT_TRUE(gift.IsExpired(DateTime{gift.ExpireTime.ticks + 1}));

  // A claim_time that is null reads the same as one that is missing: no claim time. The missing
  // is_claimed shows as False in the text, and type 1 becomes User.
  const ReceivedGift read(R"({"id":"x","sender_id":"a","type":1,"claim_time":null,"custom_data":{"n":1}})");
  EXPECT_FALSE(read.ClaimTime);
  EXPECT_EQ(read.Type, GiftType::User);
  EXPECT_NE(read.ToString().find("Type: User, IsClaimed: False, CustomData: {\"n\":1}, "), std::string::npos)
      << read.ToString();
}

// --- friends -----------------------------------------------------------------

TEST_F(SocialModulesTest, FriendRequestsAreWrittenWhole) {
  // Many of these operations send the same {"user_id":"u"} and differ just in the name they call.
  // BodyOf also compares the operation's name, so two methods that were swapped would fail here
  // although their bodies match.
  ExpectBodies({
      {"add", "AddFriend", [](SocialModulesTest& t) { return t.friends.AddFriend("u"); }, R"({"user_id":"u"})"},
      {"request", "SendFriendRequest", [](SocialModulesTest& t) { return t.friends.SendFriendRequest("u", {}, {}); },
       R"({"user_id":"u"})"},
      {"accept", "AcceptFriendRequest", [](SocialModulesTest& t) { return t.friends.AcceptFriendRequest("u", {}, {}); },
       R"({"user_id":"u"})"},
      {"reject", "RejectFriendRequest", [](SocialModulesTest& t) { return t.friends.RejectFriendRequest("u", {}, {}); },
       R"({"user_id":"u"})"},
      {"cancel", "CancelFriendRequest", [](SocialModulesTest& t) { return t.friends.CancelFriendRequest("u", {}, {}); },
       R"({"user_id":"u"})"},
      {"remove", "RemoveFriends",
       [](SocialModulesTest& t) {
         return t.friends.RemoveFriends({"a", "b"});
       },
       R"({"user_ids":["a","b"]})"},
      {"block", "BlockFriend", [](SocialModulesTest& t) { return t.friends.BlockFriend("u", {}, {}); },
       R"({"user_id":"u"})"},
      {"unblock", "UnblockFriend", [](SocialModulesTest& t) { return t.friends.UnblockFriend("u", {}, {}); },
       R"({"user_id":"u"})"},
      {"list by default", "ListFriends", [](SocialModulesTest& t) { return t.friends.ListFriends(); },
       R"({"limit":100,"cursor":null})"},
      {"search", "SearchFriends", [](SocialModulesTest& t) { return t.friends.SearchFriends("jo", {}, {}, 5, "c"); },
       R"({"display_name":"jo","limit":5,"cursor":"c"})"},
      {"recommend", "RecommendFriends", [](SocialModulesTest& t) { return t.friends.RecommendFriends(1, 9); },
       R"({"min_score":1,"max_score":9,"limit":100,"cursor":null})"},
      {"random friends", "AddRandomFriends", [](SocialModulesTest& t) { return t.friends.AddRandomFriends(2); },
       R"({"count":2})"},
      {"random received", "ReceiveRandomFriendRequests",
       [](SocialModulesTest& t) { return t.friends.ReceiveRandomFriendRequests(3); }, R"({"count":3})"},
      {"random sent", "SendRandomFriendRequests",
       [](SocialModulesTest& t) { return t.friends.SendRandomFriendRequests(4); }, R"({"count":4})"},
      {"random accepted", "AcceptRandomFriendRequests",
       [](SocialModulesTest& t) { return t.friends.AcceptRandomFriendRequests(5); }, R"({"count":5})"},
  });
}

TEST_F(SocialModulesTest, FriendshipChangesSendTheirSocialEventBeforeTheCallback) {
  struct Case {
    const char* name;
    std::function<void(SocialModulesTest&)> script;
    std::function<async::Task<void>(SocialModulesTest&)> call;
    std::vector<std::string> heard;
  };
  // Makes a failure callback tied to the fixture it is given. The rows capture this maker by value
  // and call it with their own t; the callback keeps t by reference, which holds because it runs
  // in OnUpdate while the fixture is alive.
  auto reason = [](SocialModulesTest& t) {
    return [&t](FriendModuleFailureReason r) {
      t.heard.push_back(r == FriendModuleFailureReason::MaximumFriendsReached ? "maximum" : "unknown");
    };
  };
  // Removed ids are joined with commas into type_val, and an empty removal still sends its event,
  // with an empty type_val. A sent request and a direct add share the type add_friend. Code 13500
  // gives "maximum", while code 14000 and a dropped connection give "unknown". The last row shows
  // that the social event does not depend on callbacks being passed.
  const Case cases[] = {
      {"a removal",
       [](SocialModulesTest&) { Reply("RemoveFriends", Ok("null")); },
       [](SocialModulesTest& t) {
         return t.friends.RemoveFriends({"u1", "u2", "u3"}, [&t] { t.heard.push_back("success"); });
       },
       {R"(social {"category":"friends","type":"remove_friend","type_val":"u1,u2,u3","status":true})", "success"}},
      {"an empty removal",
       [](SocialModulesTest&) { Reply("RemoveFriends", Ok("null")); },
       [](SocialModulesTest& t) { return t.friends.RemoveFriends({}, [&t] { t.heard.push_back("success"); }); },
       {R"(social {"category":"friends","type":"remove_friend","type_val":"","status":true})", "success"}},
      {"a refused request at the limit",
       [](SocialModulesTest&) { ReplyError("SendFriendRequest", 400, Refusal("13500", "limit")); },
       [reason](SocialModulesTest& t) { return t.friends.SendFriendRequest("u", {}, reason(t)); },
       {R"(social {"category":"friends","type":"add_friend","type_val":"u","status":false})", "maximum"}},
      {"an add over a dropped connection",
       [](SocialModulesTest& t) { t.Drop("AddFriend"); },
       [reason](SocialModulesTest& t) { return t.friends.AddFriend("u", {}, reason(t)); },
       {R"(social {"category":"friends","type":"add_friend","type_val":"u","status":false})", "unknown"}},
      {"an add refused otherwise",
       [](SocialModulesTest&) { ReplyError("AddFriend", 404, Refusal("14000", "who")); },
       [reason](SocialModulesTest& t) { return t.friends.AddFriend("u", {}, reason(t)); },
       {R"(social {"category":"friends","type":"add_friend","type_val":"u","status":false})", "unknown"}},
      {"a block without callbacks",
       [](SocialModulesTest&) { Reply("BlockFriend", Ok("null")); },
       [](SocialModulesTest& t) { return t.friends.BlockFriend("u", {}, {}); },
       {R"(social {"category":"friends","type":"block_friend","type_val":"u","status":true})"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each row empty, so entries of the row before cannot count towards this one.
    heard.clear();
    c.script(*this);
    c.call(*this).Wait();
    EXPECT_TRUE(heard.empty()) << "nothing before the dispatcher's update";
    dispatcher.OnUpdate();
    EXPECT_EQ(heard, c.heard);
  }
}

TEST_F(SocialModulesTest, TheFriendsConfigIsReadAfreshAtEachCall) {
  // The fixture's Init gave an empty map, and the missing key surfaces when the config is asked
  // for, not during Init.
  EXPECT_THROW(friends.GetFriendsConfig(), std::out_of_range);
  friends
      .Init(client.get(), session, nullptr, social->get(), &dispatcher, true,
            backend::ModuleConfigMap{{"max_friend_count", 80}})
      .Wait();
  auto first = friends.GetFriendsConfig();
  EXPECT_EQ(first.MaxFriendCount, 80);
  // Changes the caller's copy alone. The next call builds its answer from the module's map again
  // and still gives 80.
  first.MaxFriendCount = 1;
  EXPECT_EQ(friends.GetFriendsConfig().MaxFriendCount, 80);
  EXPECT_EQ(friends.GetFriendsConfig().ToString(), "MaxFriendCount: 80");
}

TEST(FriendRecords, FriendsAreOneByTheirUsersId) {
  // The two differ in state, name and update time but share the id "u1", and that is enough for
  // equality and for the hash. Both must look at the same field, or a hash container could hold
  // one user twice.
  const Friend a(R"({"state":0,"update_time":"t","user":{"id":"u1","display_name":"A"},"rank":4})");
  const Friend b(R"({"state":3,"user":{"id":"u1"}})");
  const Friend other(R"({"state":0,"user":{"id":"u2"}})");
  EXPECT_EQ(a, b);
  EXPECT_EQ(FriendHash{}(a), FriendHash{}(b));
  EXPECT_FALSE(a == other);
  // The JSON carries a rank of 4, yet Rank stays 0, so this constructor does not take it over.
  EXPECT_EQ(a.Rank, 0);
  EXPECT_EQ(a.State, FriendState::FriendWithEachOther);
  EXPECT_EQ(b.State, FriendState::Banned);

  // Without a user a friend is only itself.
  const Friend lone(R"({"state":1})");
  const Friend twin(R"({"state":1})");
  EXPECT_TRUE(lone == lone);
  EXPECT_FALSE(lone == twin);
  // With no user there is no id to hash, and the result is 0. Unequal friends may share a hash;
  // the equality above keeps them apart.
  EXPECT_EQ(lone.Hash(), 0u);

  // The other way to build a Friend, from the client's own record. It must agree with the JSON
  // constructor on the state numbers, here 2 for RequestReceived, and on identity, so that friends
  // from either source compare equal by user id.
  gs::ApiFriend record;
  record.State = 2;
  record.UpdateTime = "2026-01-01T00:00:00Z";
  record.User.Id = "u1";
  record.User.Metadata = "{}";
  const Friend fromClient(record);
  EXPECT_EQ(fromClient.State, FriendState::RequestReceived);
  EXPECT_EQ(fromClient.UpdateTime, "2026-01-01T00:00:00Z");
  EXPECT_EQ(fromClient, a);
  EXPECT_EQ(fromClient.Rank, 0);
}

// --- against the server's own rules -----------------------------------------

// A server whose health config allows one friend.
class SocialServerTest : public SocialModulesTest {
 public:
  // Hides the base suite's function of the same name. GoogleTest calls the one found on this
  // fixture, so the server is started once, with the config below.
  static void SetUpTestSuite() {
    configDir_ = testing_support::MakeTempDir("friend-config");
    // The stream is a temporary that closes at the end of this statement, so the config is
    // complete on disk before the server starts.
    std::ofstream(configDir_ / "config.json")
        << json{{"modules",
                 json::array({{{"id", "friend"}, {"is_available", true}, {"config", {{"max_friend_count", 1}}}}})}}
               .dump();
    StartServerWith({"--config", (configDir_ / "config.json").string()});
  }
  static void TearDownTestSuite() {
    // The server is stopped before its config directory goes. The error_code overload keeps a
    // failed removal from throwing during tear-down.
    BackendServerTest::TearDownTestSuite();
    std::error_code ec;
    std::filesystem::remove_all(configDir_, ec);
  }

  // A new player with its own friends module.
  struct Player {
    gs::SessionPtr session;
    // Held by pointer, so a module keeps its address when the Player is moved. The pointers also
    // make Player move-only, so two players cannot share a module.
    std::unique_ptr<FriendsModule> friends = std::make_unique<FriendsModule>();
    std::unique_ptr<GiftModule> gifts = std::make_unique<GiftModule>();
    std::unique_ptr<ProfileModule> profile = std::make_unique<ProfileModule>();
    std::unique_ptr<InviteModule> invites = std::make_unique<InviteModule>();
    std::string Id() const { return session->UserId(); }
  };
  Player NewPlayer() {
    Player p;
    // A random device id makes a new account on each call. The server lives for the whole suite,
    // so a fixed id would bring back friends, gifts and claims from an earlier test.
    p.session = client->AuthenticateDevice("device-" + testing_support::RandomHex(16)).Wait();
    // No config map is passed, so the module is not told of a limit here; the refusals at one
    // friend come from the server.
    p.friends->Init(client.get(), p.session, nullptr, social->get(), &dispatcher, true).Wait();
    p.gifts->Init(client.get(), p.session, nullptr, social->get(), &dispatcher, true).Wait();
    p.profile->Init(client.get(), p.session, nullptr, social->get(), &dispatcher, true).Wait();
    p.invites->Init(client.get(), p.session, nullptr, social->get(), &dispatcher, true).Wait();
    return p;
  }
  // Gives the ids in the server's order, with the state added unless the friendship is mutual:
  // "id" is a friend and "id state 2" a request received. It calls OnUpdate to get the list, so
  // callbacks queued earlier run here as well.
  std::vector<std::string> FriendIds(Player& p) {
    std::vector<std::string> ids;
    p.friends
        ->ListFriends([&](FriendList list) {
          for (const Friend& f : list.Friends)
            ids.push_back(f.User->Id + (f.State == FriendState::FriendWithEachOther
                                            ? ""
                                            : " state " + std::to_string(static_cast<int>(f.State))));
        })
        .Wait();
    dispatcher.OnUpdate();
    return ids;
  }

 private:
  static inline std::filesystem::path configDir_;
};

TEST_F(SocialServerTest, AcceptingBeyondTheFriendLimitFailsWithItsReasonOnTheMainThread) {
  Player a = NewPlayer(), b = NewPlayer(), c = NewPlayer();
  // AddFriend makes a mutual friendship at once, without a request, and so fills A's single place.
  a.friends->AddFriend(b.Id()).Wait();
  c.friends->SendFriendRequest(a.Id(), {}, {}).Wait();
  dispatcher.OnUpdate();
  // The waiting request does not count towards the limit of one: A lists it next to a full place.
  // The same request is state 2 at its receiver and state 1 at its sender.
  EXPECT_EQ(FriendIds(a), (std::vector<std::string>{b.Id(), c.Id() + " state 2"}));
  EXPECT_EQ(FriendIds(c), (std::vector<std::string>{a.Id() + " state 1"}));

  // The add and the request above have left their own social events here.
  heard.clear();
  a.friends
      ->AcceptFriendRequest(
          c.Id(), [&](Friend) { heard.push_back("success"); },
          [&](FriendModuleFailureReason r) {
            heard.push_back(r == FriendModuleFailureReason::MaximumFriendsReached ? "maximum" : "unknown");
            // An extra entry for the wrong thread makes the comparison below fail without a check
            // of its own.
            if (!OnMain()) heard.push_back("off-main");
          })
      .Wait();
  dispatcher.OnUpdate();
  EXPECT_EQ(heard, (std::vector<std::string>{R"(social {"category":"friends","type":"accept_friend","type_val":")" +
                                                 c.Id() + R"(","status":false})",
                                             "maximum"}));
  EXPECT_EQ(FriendIds(a), (std::vector<std::string>{b.Id(), c.Id() + " state 2"})) << "nothing changed";

  // Once room is made, the request still stands and is accepted.
  a.friends->RemoveFriends({b.Id()}).Wait();
  a.friends->AcceptFriendRequest(c.Id(), {}, {}).Wait();
  dispatcher.OnUpdate();
  EXPECT_EQ(FriendIds(a), std::vector<std::string>{c.Id()});
  // The removal was made by A alone, yet it has emptied B's list too.
  EXPECT_EQ(FriendIds(b), std::vector<std::string>{});
}

TEST_F(SocialServerTest, TheImportLinksTheNamedFriendsAndARefusedTokenFaultsAlone) {
  Player a = NewPlayer(), b = NewPlayer(), stranger = NewPlayer();
  const std::string fa = "fa" + testing_support::RandomHex(6), fb = "fb" + testing_support::RandomHex(6),
                    fs = "fs" + testing_support::RandomHex(6);
  // Each player gets a Facebook identity of its own. In the tokens the part after "fb:" is the
  // caller's id, and a second colon starts a comma-separated list of friends' ids.
  client->LinkFacebook(a.session, "fb:" + fa, false).Wait();
  client->LinkFacebook(b.session, "fb:" + fb, false).Wait();
  client->LinkFacebook(stranger.session, "fb:" + fs, false).Wait();

  // Another's own id, or no test form at all: refused, and nothing is linked.
  for (const std::string& token : {"fb:" + fs + ":" + fb, std::string("opaque-token")}) {
    SCOPED_TRACE(token);
    heard.clear();
    // The import has no failure callback, so the refusal comes out of Wait as the client's own
    // exception. The first token names the stranger's id as the caller's, which does not match the
    // one linked to A.
    EXPECT_THROW(a.friends->ImportFacebookFriends(token).Wait(), gs::ApiResponseError);
    dispatcher.OnUpdate();
    EXPECT_TRUE(heard.empty()) << "no event for the import";
    EXPECT_EQ(FriendIds(a), std::vector<std::string>{});
  }
  // "unknown-id" belongs to no account and is passed over without failing the import. The stranger
  // is not named and stays unlinked, and B alone just fits the limit of one friend.
  a.friends->ImportFacebookFriends("fb:" + fa + ":" + fb + ",unknown-id").Wait();
  EXPECT_EQ(FriendIds(a), std::vector<std::string>{b.Id()});
  EXPECT_EQ(FriendIds(b), std::vector<std::string>{a.Id()});
}

TEST_F(SocialServerTest, OnlyTheCallersOwnSideMoves) {
  Player a = NewPlayer(), b = NewPlayer();
  // The block is stored on B's side: B lists A with state 3, while A's own list stays empty.
  b.friends->BlockFriend(a.Id(), {}, {}).Wait();
  std::vector<std::string> outcomes;
  auto reason = [&](FriendModuleFailureReason r) {
    outcomes.push_back(r == FriendModuleFailureReason::MaximumFriendsReached ? "13500" : "other");
  };
  // A request to somebody who blocked the caller comes back with the same reason as a full friend
  // list, so A cannot tell the two apart. The accept fails with another reason, because B never
  // sent a request.
  a.friends
      ->SendFriendRequest(
          b.Id(), [&](Friend) { outcomes.push_back("sent"); }, reason)
      .Wait();
  a.friends
      ->AcceptFriendRequest(
          b.Id(), [&](Friend) { outcomes.push_back("accepted"); }, reason)
      .Wait();
  dispatcher.OnUpdate();
  EXPECT_EQ(outcomes, (std::vector<std::string>{"13500", "other"})) << "blocked, and no request to accept";
  EXPECT_EQ(FriendIds(a), std::vector<std::string>{});
  EXPECT_EQ(FriendIds(b), std::vector<std::string>{a.Id() + " state 3"});
  // A test-only operation is refused without test control's say; this server has it.
  std::vector<Friend> made;
  // A has no friend at this point, so one random friend fits the limit. The friendship is mutual
  // from the start.
  a.friends->AddRandomFriends(1, [&](std::vector<Friend> f) { made = f; }).Wait();
  dispatcher.OnUpdate();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].State, FriendState::FriendWithEachOther);
}

TEST_F(SocialServerTest, AGiftIsClaimedByItsReceiverOnceAndCoolsDownPerGroup) {
  Player a = NewPlayer(), b = NewPlayer(), c = NewPlayer();
  std::vector<std::string> outcomes;
  auto failed = [&] { outcomes.push_back("failure"); };
  std::vector<SentGift> sent;
  // The two numbers are the cool-down and the lifetime in seconds. The expire time is expected
  // exactly 3600 seconds after the creation, which the check below measures on the server's own
  // times.
  a.gifts
      ->SendGifts(
          "daily", {b.Id()}, GiftType::User, 60, 3600, {{"coins", 5}}, [&](std::vector<SentGift> s) { sent = s; },
          failed)
      .Wait();
  dispatcher.OnUpdate();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].ReceiverId, b.Id());
  EXPECT_EQ(sent[0].ExpireTime.SecondsSince(sent[0].CreateTime), 3600);
  EXPECT_FALSE(sent[0].IsExpired(sent[0].CreateTime));

  std::optional<ReceivedGiftGroupList> page;
  b.gifts->ListReceivedGiftGroups([&](ReceivedGiftGroupList p) { page = p; }, failed).Wait();
  dispatcher.OnUpdate();
  ASSERT_TRUE(page);
  ASSERT_EQ(page->ReceivedGiftGroups.size(), 1u);
  // Copied out, because page is reset and filled again further down while the gift is still
  // needed.
  const ReceivedGift gift = page->ReceivedGiftGroups[0].Gifts.at(0);
  // The sender's record has two ids: GiftId is the id of the gift at the receiver, and Id is the
  // sender's own record. Claims use the first, and RemoveSentGifts below the second.
  EXPECT_EQ(gift.Id, sent[0].GiftId);
  EXPECT_EQ(gift.SenderId, a.Id());
  EXPECT_EQ(gift.CustomData.at("coins"), 5);
  EXPECT_FALSE(page->Cursor);

  // Somebody else's claim, and A's second gift inside the cool-down, fail.
  c.gifts
      ->ClaimGifts(
          "daily", {gift.Id}, [&](std::vector<ReceivedGift>) { outcomes.push_back("c claimed"); }, failed)
      .Wait();
  a.gifts->SendGifts("daily", {b.Id()}, GiftType::User, 60, 3600, {}, {}, failed).Wait();
  // Another group has its own cool-down.
  a.gifts
      ->SendGifts(
          "weekly", {b.Id()}, GiftType::User, 60, 3600, {},
          [&](std::vector<SentGift>) { outcomes.push_back("weekly sent"); }, failed)
      .Wait();
  b.gifts
      ->ClaimGifts(
          "daily", {gift.Id},
          [&](std::vector<ReceivedGift> g) {
            outcomes.push_back(g.at(0).IsClaimed && g.at(0).ClaimTime ? "b claimed" : "b claimed nothing");
          },
          failed)
      .Wait();
  // The same receiver claims the same gift again, which must fail although the first claim went
  // through.
  b.gifts->ClaimGifts("daily", {gift.Id}, {}, failed).Wait();
  dispatcher.OnUpdate();
  // Each call was waited for before the next, so the queue holds them in call order: C's claim,
  // A's second daily gift, the weekly gift, B's claim and B's repeat.
  EXPECT_EQ(outcomes, (std::vector<std::string>{"failure", "failure", "weekly sent", "b claimed", "failure"}));

  // The sender removes the sent record only, unless asked to take it from the receiver too.
  std::vector<ReceivedGift> removed;
  a.gifts->RemoveSentGifts("daily", {sent[0].Id}, false, [&](std::vector<ReceivedGift> r) { removed = r; }).Wait();
  // Without this the first page would satisfy the check below even if the new listing gave
  // nothing.
  page.reset();
  b.gifts->ListReceivedGiftGroups([&](ReceivedGiftGroupList p) { page = p; }).Wait();
  dispatcher.OnUpdate();
  // The answer names the received gift that belongs to the removed record, although false left it
  // with the receiver.
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_EQ(removed[0].Id, gift.Id);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->ReceivedGiftGroups.size(), 2u) << "B still holds both groups";
}

TEST_F(SocialServerTest, AProfileNameChangesOnceAndPicturesAreEachOwnersOwn) {
  Player a = NewPlayer(), b = NewPlayer();
  std::vector<std::string> outcomes;
  // The first name is accepted and the second refused, as a player can change the name once. The
  // failure callback gets no argument, so the code behind the refusal is read further down with a
  // direct call.
  for (const char* name : {"First", "Second"})
    a.profile
        ->SetDisplayName(
            name, [&](std::string n) { outcomes.push_back("named " + n); }, [&] { outcomes.push_back("refused"); })
        .Wait();
  a.profile->SetScore(40).Wait();
  a.profile->SetSubScore(7).Wait();
  dispatcher.OnUpdate();
  EXPECT_EQ(outcomes, (std::vector<std::string>{"named First", "refused"}));
  try {
    // Goes past the module to the client, where the refusal is an exception whose message is the
    // JSON text with the code.
    client->Rpc(a.session, "UpdateDisplayName", R"({"display_name":"Third"})").Wait();
    ADD_FAILURE() << "a third change went through";
  } catch (const gs::ApiResponseError& e) {
    EXPECT_EQ(json::parse(e.message).at("code"), "51000");
  }
  // Asks the server what it stored: the refused names left "First" in place, and the score and
  // sub-score set after the refusal are both kept.
  const json account = json::parse(client->Rpc(a.session, "GetAccount").Wait()).at("data").at("user");
  EXPECT_EQ(account.at("display_name"), "First");
  EXPECT_EQ(account.at("metadata").at("stats").at("score"), 40);
  EXPECT_EQ(account.at("metadata").at("stats").at("sub_score"), 7);

  std::optional<GetFacebookImageFailReason> reason;
  std::string detail;
  a.profile
      ->FetchFacebookImage({},
                           [&](GetFacebookImageFailReason r, std::string d) {
                             reason = r;
                             detail = d;
                           })
      .Wait();
  EXPECT_EQ(reason, GetFacebookImageFailReason::NotFound);
  // For a missing picture the detail is the id of the owner who has none, here the caller.
  EXPECT_EQ(detail, a.Id());

  std::vector<std::string> failures;
  a.profile->SaveFacebookImage("aGk=").Wait();
  // The failure callback gets the picture that was sent as its first argument, so a caller can
  // tell which upload failed. It has run by the time Wait returns, without an OnUpdate.
  b.profile->SaveFacebookImage("not base64!", {}, [&](std::string sent, std::string) { failures.push_back(sent); })
      .Wait();
  EXPECT_EQ(failures, std::vector<std::string>{"not base64!"});
  FacebookImageMap pictures;
  b.profile->FetchFacebookImages({a.Id(), b.Id()}, [&](FacebookImageMap m) { pictures = m; }).Wait();
  // Owners without a picture are left out of the map and are no error, so a caller has to look an
  // id up before using it.
  ASSERT_EQ(pictures.size(), 1u) << "B has none of its own";
  EXPECT_EQ(pictures.at(a.Id()).Base64Image, "aGk=");
}

TEST_F(SocialServerTest, AnInstallIsAcknowledgedOncePerDeviceByTheInstallingPlayer) {
  Player a = NewPlayer(), b = NewPlayer(), c = NewPlayer();
  std::vector<std::string> events;
  // Both modules report into the one vector. They share the dispatcher, and the calls below are
  // waited for one by one, so the entries come in call order.
  for (Player* p : {&b, &c}) {
    p->invites->OnInviteAcknowledgementCreated.Subscribe(
        engine::Delegate<void(backend_base::InviteAcknowledgementInfo)>::From(
            [&](backend_base::InviteAcknowledgementInfo i) {
              events.push_back("created " + std::to_string(i.Count.TotalCount));
            }));
    p->invites->OnInviteAcknowledgementCreateFailed.Subscribe(
        engine::Delegate<void(CreateInviteAcknowledgementFailReason, std::string)>::From(
            [&](CreateInviteAcknowledgementFailReason r, std::string detail) {
              events.push_back(
                  (r == CreateInviteAcknowledgementFailReason::AlreadyReferenced ? "referenced " : "unknown ") +
                  detail);
            }));
  }
  b.invites->CreateInviteAcknowledgement(a.Id(), "device-b", b.Id()).Wait();
  b.invites->CreateInviteAcknowledgement(a.Id(), "device-b", b.Id()).Wait();
  // C names B as the installing player. The server refuses that, and the detail gives the field
  // that was wrong, not the device.
  c.invites->CreateInviteAcknowledgement(a.Id(), "device-c", b.Id()).Wait();
  dispatcher.OnUpdate();
  EXPECT_EQ(events, (std::vector<std::string>{"created 1", "referenced device-b", "unknown installed_velk_id"}));

  // Starts at -1 so that a callback that does not run cannot pass for a count.
  int64_t total = -1;
  a.invites->GetInviteAcknowledgementCount([&](backend_base::InviteAcknowledgementCount n) { total = n.TotalCount; })
      .Wait();
  EXPECT_EQ(total, 1) << "the refused acknowledgement stored nothing";
  std::optional<GetLastInviteClaimFailReason> reason;
  a.invites->GetLastInviteClaim({}, [&](GetLastInviteClaimFailReason r) { reason = r; }).Wait();
  // Asked before the first claim below, so there is none to find yet.
  EXPECT_EQ(reason, GetLastInviteClaimFailReason::NotFound);
  std::vector<std::string> claims;
  // With one acknowledgement stored, a claim for 1 succeeds, the second for 1 is already claimed,
  // and one for 2 asks for more than there are and fails with another reason.
  for (int64_t n : {1, 1, 2})
    a.invites
        ->CreateInviteClaim(
            n,
            [&](backend_base::InviteClaim claim) {
              claims.push_back(std::to_string(claim.InviteAcknowledgementCount));
            },
            [&](backend_base::CreateInviteClaimFailReason r) {
              claims.push_back(r == backend_base::CreateInviteClaimFailReason::AlreadyReferenced ? "claimed" : "other");
            })
        .Wait();
  EXPECT_EQ(claims, (std::vector<std::string>{"1", "claimed", "other"}));
  int64_t last = 0;
  a.invites->GetLastInviteClaim([&](backend_base::InviteClaim claim) { last = claim.InviteAcknowledgementCount; })
      .Wait();
  // The refused claim for 2 has not replaced the last good one.
  EXPECT_EQ(last, 1);
  size_t listed = 0;
  a.invites
      ->ListInviteAcknowledgements(
          [&](backend_base::InviteAcknowledgementList l) { listed = l.InviteAcknowledgements.size(); })
      .Wait();
  EXPECT_EQ(listed, 1u);
}

}  // namespace
