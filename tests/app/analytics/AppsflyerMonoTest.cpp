#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "framework/utils/Dbg.h"
#include "platform/attribution/AttributionClient.h"
#include "platform/engine/GameObject.h"
#include "save/database/DatabaseService.h"
#include "save/persistence/CorePersistenceService.h"
#include "services/ads/attribution/AppsflyerMono.h"
#include "services/ads/attribution/DeepLinkSettings.h"
#include "support/EngineFixture.h"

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
    DeepLinkSettings::ResetInstance();
    database = std::make_unique<DatabaseService>();
  }
  void TearDown() override {
    host = nullptr;
    persistence.reset();
    database.reset();
    Dbg::isLoggable = false;
    EngineTest::TearDown();
  }
  // One launch: a fresh store over the same database, and the host's Init.
  void Launch() {
    persistence = std::make_unique<CorePersistenceService>(database.get());
    host = engine::GameObject::Create(AppsflyerMono::kObjectName)->AddComponent<AppsflyerMono>();
    host->OnDeepLinkReceived.Subscribe(
        Event<bool, const std::string&, const AppsflyerMono::LinkParameters&>::Handler::From(
            [this](bool direct, const std::string& key, const AppsflyerMono::LinkParameters& parameters) {
              received.emplace_back(direct, key, parameters);
            }));
    host->Init(persistence.get(), nullptr);
  }
  static DeepLink Link(bool deferred, const std::string& key, const std::string& source, const std::string& campaign,
                       attribution::Fields parameters = {}) {
    return DeepLink{"found", deferred, source, campaign, key, std::move(parameters)};
  }
  Json Stored() { return persistence->GetValue(AppsflyerMono::DeepLinkDataKey, Json()); }

  std::unique_ptr<DatabaseService> database;
  std::unique_ptr<CorePersistenceService> persistence;
  AppsflyerMono* host = nullptr;
  std::vector<ReceivedLink> received;
};

TEST_F(AppsflyerMonoTest, TheFilterHoldsForDirectLinksOnlyAndOnlySubParametersAreKept) {
  Launch();
  EXPECT_FALSE(persistence->Has(AppsflyerMono::DeepLinkDataKey)) << "a missing record is not written at start";
  const DeepLink deferred = Link(true, "invite", "somewhere", "other",
                                 {{"deep_link_sub1", "google"}, {"deep_link_sub2", "u1"}, {"af_sub1", "x"}});
  host->HandleDeepLink(&deferred);
  const DeepLink unlisted = Link(false, "survey", "DeepLink", "other", {{"deep_link_sub1", "s"}});
  host->HandleDeepLink(&unlisted);
  const DeepLink direct = Link(false, "survey", "DeepLink", "DeepLink", {{"deep_link_sub1", "s"}});
  host->HandleDeepLink(&direct);

  const AppsflyerMono::LinkParameters invite{{"deep_link_sub1", "google"}, {"deep_link_sub2", "u1"}};
  ASSERT_EQ(received.size(), 2u);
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
  const DeepLink noKey = Link(true, "", "", "", {{"deep_link_sub1", "x"}});
  for (const DeepLink* result : std::vector<const DeepLink*>{nullptr, &notFound, &noKey}) host->HandleDeepLink(result);
  EXPECT_TRUE(received.empty());
  EXPECT_FALSE(persistence->Has(AppsflyerMono::DeepLinkDataKey));
  EXPECT_TRUE(log.Contains("OnDeepLink.args is null"));
}

TEST_F(AppsflyerMonoTest, OnlyTheLastHundredLinksOfAKeyAreKept) {
  Launch();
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
  spoiled["invite"][0]["deep_link_sub1"] = 7;
  persistence->SetValue(AppsflyerMono::DeepLinkDataKey, spoiled);
  persistence->Save(true);
  engine().DestroyImmediate(host->gameObject());

  log.Clear();
  Launch();
  EXPECT_EQ(log.Count("is not a deep-link record"), 1u);
  EXPECT_TRUE(host->DeepLinkData().empty());
  const std::string key = std::string(AppsflyerMono::DeepLinkDataKey) + ".corrupt";
  ASSERT_TRUE(persistence->Has(key));
  EXPECT_EQ(Json::parse(persistence->GetValue(key, Json()).get<std::string>()), spoiled);
  host->HandleDeepLink(&link);
  EXPECT_EQ(Stored()["invite"].size(), 1u);
  EXPECT_EQ(Json::parse(persistence->GetValue(key, Json()).get<std::string>()), spoiled) << "still kept";
}

TEST_F(AppsflyerMonoTest, GeneratingALinkAnswersThroughExactlyOneEvent) {
  Launch();
  int answers = 0;
  std::string failure;
  auto count = [&answers](const std::string&) { ++answers; };
  host->OnLinkGenerated.Subscribe(Event<const std::string&>::Handler::From(count));
  host->OnStoreLinkGenerated.Subscribe(Event<const std::string&>::Handler::From(count));
  host->OnLinkGeneratedFailure.Subscribe(Event<const std::string&>::Handler::From([&](const std::string& error) {
    ++answers;
    failure = error;
  }));
  host->SetLink("inv1");
  host->GenerateLink({{"deep_link_value", "invite"}});
  EXPECT_EQ(answers, 1);
  EXPECT_FALSE(failure.empty());
  EXPECT_EQ(host->Link(), "inv1");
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
  EXPECT_EQ(link.parameters.at("deep_link_sub1"), "b 1");
  EXPECT_FALSE(link.isDeferred);

  const struct {
    const char* url;
    const char* key;
  } bad[] = {{"no scheme", "url"},
             {"https://h/l?deep_link_sub1=x", "deep_link_value"},
             {"https://h/l?deep_link_value=invite&deep_link_sub1=%zz", "deep_link_sub1"}};
  for (const auto& c : bad) {
    SCOPED_TRACE(c.url);
    DeepLink untouched;
    EXPECT_FALSE(attribution::ParseDeepLinkUrl(c.url, false, untouched, error));
    EXPECT_EQ(error, c.key);
    EXPECT_TRUE(untouched.deepLinkValue.empty());
  }
}

}  // namespace
