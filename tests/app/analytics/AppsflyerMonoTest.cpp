/*
 * Feeds deep links to the attribution host and checks what it announces, what it stores and what
 * it refuses. A link enters through HandleDeepLink, directly from a test or through an attribution
 * client, then goes out as an event and into a record in the persistence store, kept as a list per
 * link key. Launch stands for one start of the app, and the host of an earlier launch has to be
 * destroyed before the next. Two tests run against a loopback attribution server, where answers
 * arrive only while the test drains its main-thread queue. The last test checks the URL parser by
 * itself.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "framework/utils/Dbg.h"
#include "platform/attribution/AttributionClient.h"
#include "platform/engine/GameObject.h"
#include "platform/http/HttpClient.h"
#include "platform/local_services/StandIn.h"
#include "save/database/DatabaseService.h"
#include "save/persistence/CorePersistenceService.h"
#include "services/SdkTestSupport.h"
#include "services/ads/attribution/AppsflyerMono.h"
#include "services/ads/attribution/DeepLinkSettings.h"
#include "support/EngineFixture.h"
#include "support/LocalServer.h"

namespace {

using attribution::DeepLink;
using ReceivedLink = std::tuple<bool, std::string, AppsflyerMono::LinkParameters>;

// The attribution host over the real store in the data folder, fed links as
// the SDK hands them over.
class AppsflyerMonoTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Dbg::isLoggable = true;
    // The settings are a shared instance, so each test starts by resetting it rather than
    // inheriting what an earlier one left.
    DeepLinkSettings::ResetInstance();
    database = std::make_unique<DatabaseService>();
  }
  void TearDown() override {
    // Only the pointer is dropped here: the component belongs to its game object in the engine.
    // The store goes before the database it points to.
    host = nullptr;
    persistence.reset();
    database.reset();
    Dbg::isLoggable = false;
    EngineTest::TearDown();
  }
  // One launch: a fresh store over the same database, and the host's Init.
  void Launch(attribution::AttributionClient* client = nullptr) {
    // Replacing the store destroys the old one, to which an earlier host still holds a raw
    // pointer. Tests that launch twice therefore destroy the host's game object first.
    persistence = std::make_unique<CorePersistenceService>(database.get());
    host = engine::GameObject::Create(AppsflyerMono::kObjectName)->AddComponent<AppsflyerMono>();
    // Subscribed ahead of Init, so that a link delivered as soon as the host has its client is not
    // missed.
    host->OnDeepLinkReceived.Subscribe(
        Event<bool, const std::string&, const AppsflyerMono::LinkParameters&>::Handler::From(
            [this](bool direct, const std::string& key, const AppsflyerMono::LinkParameters& parameters) {
              // The key and parameters come by reference, so they are copied. The list belongs to
              // the fixture and keeps growing across launches.
              received.emplace_back(direct, key, parameters);
            }));
    host->Init(persistence.get(), client);
  }
  // Builds a result whose status is "found"; a test for another status changes the field
  // afterwards.
  static DeepLink Link(bool deferred, const std::string& key, const std::string& source, const std::string& campaign,
                       attribution::Fields parameters = {}) {
    return DeepLink{"found", deferred, source, campaign, key, std::move(parameters)};
  }
  // Gives a null value when there is no record.
  Json Stored() { return persistence->GetValue(AppsflyerMono::DeepLinkDataKey, Json()); }

  std::unique_ptr<DatabaseService> database;
  std::unique_ptr<CorePersistenceService> persistence;
  AppsflyerMono* host = nullptr;
  std::vector<ReceivedLink> received;
};

TEST_F(AppsflyerMonoTest, TheFilterHoldsForDirectLinksOnlyAndOnlySubParametersAreKept) {
  Launch();
  EXPECT_FALSE(persistence->Has(AppsflyerMono::DeepLinkDataKey)) << "a missing record is not written at start";
  // Deferred, so it passes although neither its source nor its campaign matches. Of its three
  // parameters "af_sub1" must be dropped, as it is not a deep_link_sub one.
  const DeepLink deferred = Link(true, "invite", "somewhere", "other",
                                 {{"deep_link_sub1", "google"}, {"deep_link_sub2", "u1"}, {"af_sub1", "x"}});
  host->HandleDeepLink(&deferred);
  // A direct link whose source matches but whose campaign does not: one match out of two is not
  // enough, and it is neither announced nor stored.
  const DeepLink unlisted = Link(false, "survey", "DeepLink", "other", {{"deep_link_sub1", "s"}});
  host->HandleDeepLink(&unlisted);
  const DeepLink direct = Link(false, "survey", "DeepLink", "DeepLink", {{"deep_link_sub1", "s"}});
  host->HandleDeepLink(&direct);

  const AppsflyerMono::LinkParameters invite{{"deep_link_sub1", "google"}, {"deep_link_sub2", "u1"}};
  ASSERT_EQ(received.size(), 2u);
  // The first value tells whether the link was direct, the opposite of isDeferred, so the deferred
  // invite is announced with false.
  EXPECT_EQ(received[0], ReceivedLink(false, "invite", invite));
  EXPECT_EQ(received[1], ReceivedLink(true, "survey", AppsflyerMono::LinkParameters{{"deep_link_sub1", "s"}}));
  EXPECT_EQ(Stored(), Json::parse(R"({"invite": [{"deep_link_sub1": "google", "deep_link_sub2": "u1"}],
                                      "survey": [{"deep_link_sub1": "s"}]})"));
  EXPECT_FALSE(log.Contains("u1")) << "values stay out of the log";
}

TEST_F(AppsflyerMonoTest, LinksWithOneKeyAreKeptInArrivalOrderAcrossALaunch) {
  Launch();
  for (const char* code : {"A1", "B2"}) {
    const DeepLink link = Link(true, "redeem_code", "", "", {{"deep_link_sub2", code}});
    host->HandleDeepLink(&link);
  }
  // The old host goes before Launch replaces its store. The test makes no save call of its own, so
  // both links must have reached the database through the host and the store.
  engine().DestroyImmediate(host->gameObject());
  Launch();
  const auto& codes = host->DeepLinkData().at("redeem_code");
  ASSERT_EQ(codes.size(), 2u);
  EXPECT_EQ(codes[0].at("deep_link_sub2"), "A1");
  EXPECT_EQ(codes[1].at("deep_link_sub2"), "B2");
}

TEST_F(AppsflyerMonoTest, ResultsThatAreNotALinkStoreNothing) {
  Launch();
  DeepLink notFound = Link(true, "invite", "", "");
  notFound.status = "not_found";
  // Has a good status and a parameter, so the empty key alone is what rules it out.
  const DeepLink noKey = Link(true, "", "", "", {{"deep_link_sub1", "x"}});
  // A null result is valid input for the host: it is logged and otherwise ignored.
  for (const DeepLink* result : std::vector<const DeepLink*>{nullptr, &notFound, &noKey}) host->HandleDeepLink(result);
  EXPECT_TRUE(received.empty());
  EXPECT_FALSE(persistence->Has(AppsflyerMono::DeepLinkDataKey));
  EXPECT_TRUE(log.Contains("OnDeepLink.args is null"));
}

TEST_F(AppsflyerMonoTest, OnlyTheLastHundredLinksOfAKeyAreKept) {
  Launch();
  // Sends the codes 0 to 104. Keeping the newest hundred drops 0 to 4, so the list must begin with
  // "5" and end with "104".
  for (int i = 0; i < 105; ++i) {
    const DeepLink link = Link(true, "invite", "", "", {{"deep_link_sub2", std::to_string(i)}});
    host->HandleDeepLink(&link);
  }
  const auto& kept = host->DeepLinkData().at("invite");
  ASSERT_EQ(kept.size(), AppsflyerMono::kMaxLinksPerKey);
  EXPECT_EQ(kept.front().at("deep_link_sub2"), "5");
  EXPECT_EQ(kept.back().at("deep_link_sub2"), "104");
  EXPECT_EQ(received.size(), 105u) << "every link is still announced";
}

TEST_F(AppsflyerMonoTest, ARecordThatDoesNotReadIsKeptAsideBeforeAnythingIsWritten) {
  Launch();
  const DeepLink link = Link(true, "invite", "", "", {{"deep_link_sub1", "a"}});
  host->HandleDeepLink(&link);
  // A field of the written record spoiled by hand.
  Json spoiled = Stored();
  // The record stays valid JSON, but a parameter's value is now a number where the host expects
  // text, which makes the whole record unreadable to it.
  spoiled["invite"][0]["deep_link_sub1"] = 7;
  persistence->SetValue(AppsflyerMono::DeepLinkDataKey, spoiled);
  persistence->Save(true);
  engine().DestroyImmediate(host->gameObject());

  // Cleared so that the count below covers the second launch alone.
  log.Clear();
  Launch();
  EXPECT_EQ(log.Count("is not a deep-link record"), 1u);
  EXPECT_TRUE(host->DeepLinkData().empty());
  const std::string key = std::string(AppsflyerMono::DeepLinkDataKey) + ".corrupt";
  ASSERT_TRUE(persistence->Has(key));
  // The copy is stored as a string holding the old record's text, not as a JSON object, so it has
  // to be parsed before it can be compared.
  EXPECT_EQ(Json::parse(persistence->GetValue(key, Json()).get<std::string>()), spoiled);
  // The new link starts a fresh record: a size of 1 shows that nothing of the spoiled one was
  // merged in, and writing it must leave the copy alone.
  host->HandleDeepLink(&link);
  EXPECT_EQ(Stored()["invite"].size(), 1u);
  EXPECT_EQ(Json::parse(persistence->GetValue(key, Json()).get<std::string>()), spoiled) << "still kept";
}

// The invite links of the attribution server on loopback: one answer per
// request, the link itself, or the transport's text with the server down.
TEST_F(AppsflyerMonoTest, GeneratingALinkAnswersThroughExactlyOneEvent) {
  LocalServer<local_services::AttributionServer> server;
  services_testing::MainThread main;
  attribution::AttributionClient client({server.url(), server.key(), dataDir() / "sdk", main.poster(), {}});
  Launch(&client);
  std::vector<std::string> links, stores, failures;
  host->OnLinkGenerated.Subscribe(
      Event<const std::string&>::Handler::From([&](const std::string& link) { links.push_back(link); }));
  host->OnStoreLinkGenerated.Subscribe(
      Event<const std::string&>::Handler::From([&](const std::string& link) { stores.push_back(link); }));
  host->OnLinkGeneratedFailure.Subscribe(
      Event<const std::string&>::Handler::From([&](const std::string& error) { failures.push_back(error); }));
  // Waits until the three events together have fired count times since the test began, or about a
  // minute has passed (6000 turns of 10 ms). The total is cumulative, so the second request waits
  // for 2.
  auto answered = [&](size_t count) {
    for (int turn = 0; turn < 6000 && links.size() + stores.size() + failures.size() < count; ++turn) {
      main.Drain();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // One more drain after the count is reached, so that a second answer already queued for the
    // same request shows up in the total.
    main.Drain();
    return links.size() + stores.size() + failures.size();
  };
  host->SetLink("inv1");
  host->GenerateLink({{"deep_link_value", "invite"}, {"deep_link_sub1", "google"}});
  ASSERT_EQ(answered(1), 1u);
  ASSERT_EQ(links.size(), 1u) << (failures.empty() ? "" : failures[0]);
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // check.
  EXPECT_EQ(links[0].rfind(server.url() + "/l/", 0), 0u) << links[0];

  // The link answers what it was made of.
  http::HttpClient reader;
  http::Request get;
  get.url = links[0];
  // The reader's answer is handed over through a promise, and the get below blocks until it
  // arrives. The main-thread queue is not drained meanwhile, so this request does not depend on
  // it.
  std::promise<std::string> body;
  reader.Send(std::move(get), [&body](const http::Transfer& t) { body.set_value(t.body()); });
  const Json made = Json::parse(body.get_future().get());
  EXPECT_EQ(made["template"], "inv1");
  EXPECT_EQ(made["parameters"]["deep_link_sub1"], "google");

  // With the server gone, the next request has to end in the failure event. The total of 2 is then
  // the earlier link plus one failure, and the two checks after it confirm that split.
  server.Stop();
  host->GenerateLink({{"deep_link_value", "invite"}});
  EXPECT_EQ(answered(2), 2u);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_FALSE(failures[0].empty());
  EXPECT_EQ(links.size(), 1u);
  EXPECT_TRUE(stores.empty());
}

// A new install started through an invite link gets that link's parameters
// as a deferred deep link at its first launch; a later launch gets nothing.
TEST_F(AppsflyerMonoTest, AnInstallThroughAnInviteLinkReceivesItDeferred) {
  LocalServer<local_services::AttributionServer> server;
  services_testing::MainThread main;
  std::string link;
  {
    // The inviter has a data folder of its own, so it counts as a different install from the
    // invited one, and the scope ends it before that one starts.
    attribution::AttributionClient inviter({server.url(), server.key(), dataDir() / "inviter", main.poster(), {}});
    inviter.GenerateInviteLink(
        "inv1", {{"deep_link_value", "invite"}, {"deep_link_sub1", "google"}, {"deep_link_sub2", "u7"}},
        [&link](const std::string& made) { link = made; }, [](const std::string&) {});
    for (int turn = 0; turn < 6000 && link.empty(); ++turn) {
      main.Drain();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  ASSERT_FALSE(link.empty());
  std::filesystem::create_directories(dataDir() / "invited");
  for (int launch = 1; launch <= 2; ++launch) {
    SCOPED_TRACE(launch);
    // Both launches use the same folder and the same link. What differs is that the folder already
    // holds the first launch's data the second time, so the link must not be delivered again.
    attribution::AttributionClient invited({server.url(), server.key(), dataDir() / "invited", main.poster(), link});
    Launch(&invited);
    // Polls the client's id directly, without draining, so the link is still waiting in the queue
    // when the loop ends.
    for (int turn = 0; turn < 6000 && invited.AttributionId().empty(); ++turn)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_FALSE(invited.AttributionId().empty()) << "launched";
    // Delivers what the launch has queued while the host is still alive to take it. The host is
    // then destroyed before the client it was given goes out of scope.
    main.Drain();
    engine().DestroyImmediate(host->gameObject());
  }
  const AppsflyerMono::LinkParameters invite{{"deep_link_sub1", "google"}, {"deep_link_sub2", "u7"}};
  // The list spans both launches, so a single entry means that the first delivered the link and
  // the second added nothing.
  ASSERT_EQ(received.size(), 1u) << "the second launch is no new install";
  EXPECT_EQ(received[0], ReceivedLink(false, "invite", invite));
}

TEST(DeepLinkUrlTest, ReadsTheKeySourceCampaignAndParametersOrNamesTheKeyAtFault) {
  DeepLink link;
  std::string error;
  ASSERT_TRUE(attribution::ParseDeepLinkUrl(
      "https://isles.example.org/"
      "l?deep_link_value=redeem_code&deep_link_sub1=b%201&deep_link_sub2=C0DE&pid=DeepLink&c=DeepLink",
      false, link, error))
      << error;
  EXPECT_EQ(link.deepLinkValue, "redeem_code");
  EXPECT_EQ(link.mediaSource, "DeepLink");
  EXPECT_EQ(link.campaign, "DeepLink");
  // The escape %20 in the URL comes back as a space.
  EXPECT_EQ(link.parameters.at("deep_link_sub1"), "b 1");
  EXPECT_FALSE(link.isDeferred);

  // Each URL fails for one reason, and the error must name the key at fault: no scheme at all, a
  // missing link key, and an escape whose digits are not hexadecimal.
  const struct {
    const char* url;
    const char* key;
  } bad[] = {{"no scheme", "url"},
             {"https://h/l?deep_link_sub1=x", "deep_link_value"},
             {"https://h/l?deep_link_value=invite&deep_link_sub1=%zz", "deep_link_sub1"}};
  for (const auto& c : bad) {
    SCOPED_TRACE(c.url);
    // Fresh for each case, since a failed parse must leave its output unwritten. The third URL
    // tests this hardest: its link key is valid and comes before the bad parameter, yet must not
    // show up in the result.
    DeepLink untouched;
    EXPECT_FALSE(attribution::ParseDeepLinkUrl(c.url, false, untouched, error));
    EXPECT_EQ(error, c.key);
    EXPECT_TRUE(untouched.deepLinkValue.empty());
  }
}

}  // namespace
