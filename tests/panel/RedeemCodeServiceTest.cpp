// Redeem codes from the attribution host's links, kept in the core store
// over the data folder, their events sent to the collector on loopback.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PanelFixture.h"
#include "platform/attribution/AttributionClient.h"
#include "services/ads/analytics/AppsflyerAnalyticsAdapter.h"
#include "services/ads/attribution/AppsflyerMono.h"
#include "services/ads/attribution/DeepLinkSettings.h"
#include "services/engagement/redeem_codes/RedeemCodeService.h"

namespace {

// Swaps in an analytics service that also has an attribution adapter, whose host object the tests
// feed with links by hand. The redeem code service is started by the test, so links can arrive
// before it exists.
class RedeemCodes : public panel_testing::PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    // The settings are a shared instance, reset so that nothing set by an earlier test carries
    // over.
    DeepLinkSettings::ResetInstance();
    AnalyticsAdapterMap adapters;
    adapters.Add(std::make_unique<ByteBrewAdapter>(mono.get(), AnalyticsEventType::Standard, eventSdk.get()));
    // It gets no attribution client and no event types: it is here for the host object it owns,
    // and the events are read from the other adapter.
    adapters.Add(std::make_unique<AppsflyerAnalyticsAdapter>(mono.get(), persistence.get(), AnalyticsEventType::None,
                                                             false, nullptr));
    // The service PanelTest built is destroyed by this assignment, once the new one exists.
    analytics = std::make_unique<AnalyticsService>(persistence.get(), &att, mono.get(), std::move(adapters));
    analytics->OnInit();
  }
  void TearDown() override {
    if (codes) codes->OnDestroy();
    // Must go before analytics, to which it holds a plain pointer. The base TearDown then resets
    // an already empty analytics pointer, which does nothing.
    codes.reset();
    analytics.reset();
    PanelTest::TearDown();
  }
  // Relies on SetUp having added the attribution adapter; the base fixture's analytics has none to
  // find.
  AppsflyerMono* Host() { return analytics->GetAdapter<AppsflyerAnalyticsAdapter>()->GetAppsflyerMono(); }
  // A second call acts as a restart: the old service is ended and a new one reads the same store
  // and the same host. References from earlier calls are dead afterwards.
  RedeemCodeService& Start() {
    if (codes) codes->OnDestroy();
    codes = std::make_unique<RedeemCodeService>(persistence.get(), analytics.get());
    heard.clear();
    // Subscribed before OnInit, because OnInit replays the links the host has kept and those
    // events would otherwise be missed.
    codes->OnRedeemCodeReceived.Subscribe(Event<const RedeemCodeDeepLinkData&>::Handler::From(
        [this](const RedeemCodeDeepLinkData& d) { heard.push_back(d.RedeemCode); }));
    codes->OnInit();
    return *codes;
  }
  // A "redeem_code" link as the SDK hands it over.
  void Receive(bool deferred, const std::string& bundle, const std::string& code) {
    attribution::Fields parameters;
    // An empty argument leaves the parameter out altogether, so a test can send a link that lacks
    // a bundle or a code.
    if (!bundle.empty()) parameters["deep_link_sub1"] = bundle;
    if (!code.empty()) parameters["deep_link_sub2"] = code;
    const attribution::DeepLink link{"found", deferred, "DeepLink", "DeepLink", "redeem_code", parameters};
    Host()->HandleDeepLink(&link);
  }
  // Null when nothing has been stored yet.
  Json Stored() { return persistence->GetValue(RedeemCodeService::RedeemCodeDeepLinkDataMapKey, Json()); }
  // The flag is the opposite of Receive's: a link received with deferred true is stored with
  // is_direct false, so Pending(false) lists the deferred codes.
  std::vector<std::string> Pending(bool direct) {
    std::vector<std::string> out;
    for (const auto& r : codes->GetNotClaimedNotInvalidRedeemCodeDeepLinkData(direct)) out.push_back(r.RedeemCode);
    return out;
  }

  std::unique_ptr<RedeemCodeService> codes;
  std::vector<std::string> heard;
};

TEST_F(RedeemCodes, ANewCodeOfThisGameIsKeptReportedAndRaisedOnce) {
  RedeemCodeService& service = Start();
  Receive(true, "org.isles.game", "GIFT1");
  EXPECT_EQ(heard, std::vector<std::string>{"GIFT1"});
  EXPECT_TRUE(service.IsRedeemCodeDeepLinkCalledBefore("GIFT1"));
  // is_validated starts as null, meaning not yet decided, which is distinct from false for a
  // rejected code.
  EXPECT_EQ(Stored(), Json::parse(R"({"GIFT1": {"bundle_id": "org.isles.game", "redeem_code": "GIFT1",
      "is_direct": false, "is_deep_link_data_valid": true, "is_validated": null, "is_claimed": false}})"));
  // Again, directly: ignored.
  Receive(false, "org.isles.game", "GIFT1");
  EXPECT_EQ(heard.size(), 1u);
  EXPECT_TRUE(log.Contains("Redeem code is already called before"));
  EXPECT_FALSE(log.Contains("GIFT1")) << "a code never reaches the log";
  // Nor another kind's values: a survey link's proof.
  const attribution::DeepLink survey{
      "found", false, "DeepLink", "DeepLink", "survey", {{"deep_link_sub5", "tok0123"}, {"deep_link_sub6", "sig4567"}}};
  // Goes through the same host, which logs the key but prints the data as {}.
  Host()->HandleDeepLink(&survey);
  EXPECT_TRUE(log.Contains("DeepLinkKey: survey, DeepLinkData: {}"));
  EXPECT_FALSE(log.Contains("tok0123"));
  EXPECT_FALSE(log.Contains("sig4567"));

  const auto received = Sent("redeem_code_received");
  // One event in all shows that neither the repeated code nor the survey link was reported.
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].fields.at("redeem_code"), "GIFT1");
  // An undecided value is sent as two fields, so null can be told from a real rejection: both
  // carry is_validated "False".
  EXPECT_EQ(received[0].fields.at("is_validated_is_null"), "True");
  EXPECT_EQ(received[0].fields.at("is_validated"), "False");
}

TEST_F(RedeemCodes, OnlyDeferredUnclaimedCodesNotRejectedArePendingAndClaimingValidatesToo) {
  RedeemCodeService& service = Start();
  Receive(true, "org.isles.game", "A");
  Receive(true, "org.isles.game", "B");
  Receive(true, "org.isles.game", "C");
  Receive(false, "org.isles.game", "D");
  Receive(true, "org.other.game", "E");
  Receive(true, "", "F");
  Receive(true, "org.isles.game", "");
  // E names another game, F has no bundle and the last link has no code, so none of the three is
  // raised.
  EXPECT_EQ(heard, (std::vector<std::string>{"A", "B", "C", "D"}));
  service.SetValidationResult("B", false);
  service.SetValidationResult("C", true);
  service.ClaimRedeemCode("A");
  // A is out because it is claimed and B because it was rejected. C stays: being validated does
  // not end the wait, claiming does.
  EXPECT_EQ(Pending(false), std::vector<std::string>{"C"});
  EXPECT_EQ(Pending(true), std::vector<std::string>{"D"});
  const Json stored = Stored();
  // No validation result was ever set for A; the claim alone turned it from null to true.
  EXPECT_EQ(stored["A"]["is_validated"], true);
  EXPECT_EQ(stored["A"]["is_claimed"], true);
  EXPECT_EQ(stored["B"]["is_validated"], false);
  EXPECT_EQ(stored["E"]["is_validated"], false) << "another game's code is kept as rejected";
  EXPECT_EQ(stored["F"]["is_deep_link_data_valid"], false);
  EXPECT_FALSE(stored.contains("")) << "no code, nothing kept";
  EXPECT_TRUE(log.Contains("Bundle id is not valid"));
  EXPECT_TRUE(log.Contains("Deep Link Data is not valid"));

  service.ClaimRedeemCode("nope");
  EXPECT_TRUE(log.Contains("Redeem code is not found in deep link data"));
  // Claiming an unknown code must not create a record for it.
  EXPECT_EQ(Stored(), stored);
  service.RemoveRedeemCodeDeepLinkData("B");
  EXPECT_FALSE(service.IsRedeemCodeDeepLinkCalledBefore("B"));

  // The two are the results set for B and C. Neither A's claim nor E's rejection on arrival sends
  // this event.
  ASSERT_EQ(Sent("redeem_code_validated").size(), 2u);
  const auto claimed = Sent("redeem_code_claimed");
  ASSERT_EQ(claimed.size(), 1u);
  EXPECT_EQ(claimed[0].fields.at("is_validated"), "True");
  EXPECT_EQ(claimed[0].fields.at("is_claimed"), "True");

  // A restart reads the records back; the removed code comes again from the
  // host's kept links, as new.
  RedeemCodeService& again = Start();
  // C is read from the store, and B follows it because its replayed link adds a fresh record at
  // the end. B is pending again, so its old rejection went with the removed record.
  EXPECT_EQ(Pending(false), (std::vector<std::string>{"C", "B"}));
  // The host replays the other links as well, but their codes have records and are passed over.
  EXPECT_EQ(heard, std::vector<std::string>{"B"});
  EXPECT_TRUE(again.IsRedeemCodeDeepLinkCalledBefore("E"));
}

TEST_F(RedeemCodes, ACodeTheHostKeptBeforeTheServiceStartedIsReplayedOnce) {
  Receive(true, "org.isles.game", "EARLY");
  // The host takes the same link twice, and the single event below shows the replay dropping the
  // second.
  Receive(true, "org.isles.game", "EARLY");
  EXPECT_TRUE(heard.empty());
  Start();
  EXPECT_EQ(heard, std::vector<std::string>{"EARLY"});
  Start();
  EXPECT_TRUE(heard.empty()) << "a restart does not replay it";
  // Silent on the second start, yet still pending, since the record came from the store.
  EXPECT_EQ(Pending(false), std::vector<std::string>{"EARLY"});
}

TEST_F(RedeemCodes, AStoredMapThatDoesNotReadIsKeptAsideAndStartsEmpty) {
  persistence->SetValue(RedeemCodeService::RedeemCodeDeepLinkDataMapKey, Json("garbage"));
  RedeemCodeService& service = Start();
  EXPECT_EQ(log.Count("The stored redeem codes cannot be read"), 1u);
  // The copy is a string holding the JSON text of the old value, so the quotes are part of it.
  EXPECT_EQ(persistence->GetValue(RedeemCodeService::RedeemCodeDeepLinkDataMapCorruptKey, Json()), Json("\"garbage\""));
  Receive(true, "org.isles.game", "NEW");
  EXPECT_TRUE(service.IsRedeemCodeDeepLinkCalledBefore("NEW"));
  // The bad value has been replaced by a proper map, which the next start can read.
  EXPECT_TRUE(Stored().is_object());
}

}  // namespace
