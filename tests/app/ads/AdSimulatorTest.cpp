/*
 * Drives the simulated adverts frame by frame and checks how long they take to fill, how they end
 * and where the banner strip sits. A test changes the shared ads settings first and then calls
 * Build, which makes the adapter and starts it; the simulator's own switches can be set only after
 * that. Times are measured by counting frames until a unit reaches a state, at sixty frames to the
 * second. The adapter holds a plain pointer to the mono service, so it is always destroyed before
 * it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ServicesTestFixture.h"
#include "framework/services/MonoService.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/SceneTypes.h"
#include "services/ads/ads_service/AdUnits.h"
#include "services/ads/ads_service/AdsSettings.h"
#include "services/ads/mediation/AdSimulator.h"
#include "services/ads/mediation/AdSimulatorAdapter.h"

namespace {

// The simulator adapter on the game's own screen, from the shipped template,
// with the ads settings each case asks for.
class AdSimulatorTest : public testing_support::ServicesTest {
 protected:
  // The scene files are installed before any adapter is built, because Build expects the simulator
  // to exist as soon as the adapter does.
  void SetUp() override {
    ServicesTest::SetUp();
    InstallSceneFiles(engine());
    mono = std::make_unique<MonoService>();
    mono->OnInit();
    ASSERT_NE(AdsSettings::Instance(), nullptr);
  }
  // Reverse order of creation: the adapter uses the mono service through a raw pointer, and both
  // go before the base class takes the engine down.
  void TearDown() override {
    adapter.reset();
    mono.reset();
    ServicesTest::TearDown();
  }
  AdsSettings& Settings() { return *AdsSettings::Instance(); }
  // Call it after the settings are changed. A failed ASSERT in here leaves only this helper, not
  // the test that called it.
  void Build() {
    adapter = std::make_unique<AdSimulatorAdapter>(mono.get());
    ASSERT_NE(adapter->Simulator(), nullptr);
    adapter->Initialize();
    ASSERT_TRUE(adapter->IsSdkInitialized());
  }
  AdSimulator& Sim() { return *adapter->Simulator(); }
  // Frames until the unit is in the state; how many it took, or none.
  template <class Unit>
  std::optional<int> FramesUntil(Unit* unit, AdUnitState state, int frames) {
    // The state is looked at before a frame is run, so a unit already there gives 0. With a limit
    // of 5 the answer lies between 0 and 5. Callers may pass the result to ASSERT_TRUE, since an
    // optional holding 0 still counts as true.
    for (int i = 0; i <= frames; ++i) {
      if (unit->GetState() == state) return i;
      RunFrames(1);
    }
    return std::nullopt;
  }

  std::unique_ptr<MonoService> mono;
  std::unique_ptr<AdSimulatorAdapter> adapter;
};

TEST_F(AdSimulatorTest, WithTheTimesOffEveryAdvertFillsAndEndsAsWatchedInTheNextFrame) {
  Settings().isAdSimulatorEnabled = false;
  Build();
  AdSimulatorInterstitial* interstitial = adapter->GetInterstitialAd();
  AdSimulatorRewardedVideo* rewarded = adapter->GetRewardedVideoAd();
  ASSERT_NE(interstitial, nullptr);
  ASSERT_NE(rewarded, nullptr);
  EXPECT_EQ(adapter->GetBannerAd(), nullptr) << "the shipped settings show no banner";
  ASSERT_TRUE(FramesUntil(interstitial, AdUnitState::FETCHING, 5));
  // Counted from the frame in which FETCHING was seen, so 1 means the very next frame.
  EXPECT_EQ(FramesUntil(interstitial, AdUnitState::READY, 5), 1) << "filled the next frame";
  ASSERT_TRUE(FramesUntil(rewarded, AdUnitState::FETCHING, 5));
  EXPECT_EQ(FramesUntil(rewarded, AdUnitState::READY, 5), 1);

  int closed = 0;
  adapter->ShowInterstitial([&] { ++closed; });
  EXPECT_TRUE(Sim().IsShowingAds());
  RunFrames(1);
  EXPECT_EQ(closed, 1) << "closed the next frame";
  std::vector<bool> results;
  adapter->ShowRewardedVideo([&](bool earned) { results.push_back(earned); });
  RunFrames(1);
  EXPECT_EQ(results, std::vector<bool>{true}) << "as a success";
  EXPECT_FALSE(Sim().IsShowingAds());
}

TEST_F(AdSimulatorTest, AnUnfilledInterstitialFailsAfterItsFillTimeAndIsAskedAgainTwentySecondsLater) {
  Settings().isAdSimulatorEnabled = true;
  Settings().interstitialFillDuration = 2;
  Build();
  // Set after Build, when the simulator exists, but before a frame runs, so the first request
  // already meets it.
  Sim().canFillInterstitial = false;
  std::vector<std::string> errors;
  adapter->OnInterstitialFailedEvent.Add([&](const std::string&, const std::string& e) { errors.push_back(e); });
  AdSimulatorInterstitial* interstitial = adapter->GetInterstitialAd();
  ASSERT_TRUE(FramesUntil(interstitial, AdUnitState::FETCHING, 5));
  // A fill time of 2 s is 120 frames; the tolerance of 0.05 s allows three frames either way.
  const std::optional<int> failed = FramesUntil(interstitial, AdUnitState::NOT_LOADED, 300);
  ASSERT_TRUE(failed);
  EXPECT_NEAR(*failed / 60.0, 2.0, 0.05) << "after the fill time";
  EXPECT_EQ(errors, std::vector<std::string>{"error"});
  // This count starts where the last one stopped, so the two are added: about 120 frames to the
  // failure and 1080 more make 1200, or 20 s.
  const std::optional<int> again = FramesUntil(interstitial, AdUnitState::FETCHING, 30 * 60);
  ASSERT_TRUE(again);
  EXPECT_NEAR((*failed + *again) / 60.0, 20.0, 0.1) << "the next request waits 20 s from the last";
}

// Each way of ending runs against the same adapter in turn, so a case also proves that the unit
// recovers from the one before.
TEST_F(AdSimulatorTest, ARewardedVideoPaysOnSuccessOrWhenItsTimeRunsOutButNotOnFailOrClose) {
  Settings().isAdSimulatorEnabled = true;
  Settings().rewardedVideoFillDuration = 0;
  Build();
  struct Case {
    const char* how;
    std::function<void()> end;
    bool earned;
  };
  // The first three endings call the simulator directly and must report the result before they
  // return, as no frame runs afterwards. The last one lets 30 s pass, with two frames to spare.
  const Case cases[] = {
      {"fail", [&] { Sim().OnFail(); }, false},
      {"close", [&] { Sim().OnClose(); }, false},
      {"success", [&] { Sim().OnSuccess(); }, true},
      {"the time running out", [&] { RunFrames(30 * 60 + 2); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    AdSimulatorRewardedVideo* rewarded = adapter->GetRewardedVideoAd();
    // The limit is 25 s because a unit shown in the previous case has to be requested and filled
    // again first.
    ASSERT_TRUE(FramesUntil(rewarded, AdUnitState::READY, 25 * 60));
    std::vector<bool> results;
    adapter->ShowRewardedVideo([&](bool earned) { results.push_back(earned); });
    // Ten frames without a result show that the advert stays open here, unlike with the times off.
    RunFrames(10);
    EXPECT_TRUE(Sim().IsShowingAds());
    EXPECT_TRUE(results.empty());
    c.end();
    EXPECT_EQ(results, std::vector<bool>{c.earned});
    EXPECT_FALSE(Sim().IsShowingAds());
  }
}

TEST_F(AdSimulatorTest, OnlyTheCentredBannerPositionsMoveTheStripAndTheBoxShowsWholeSeconds) {
  struct Case {
    BannerType position;
    bool moves;
    float y;
  };
  for (const Case c : {Case{BannerType::TopLeft, false, 0}, Case{BannerType::TopCenter, true, 1},
                       Case{BannerType::BottomCenter, true, 0}}) {
    Settings().bannerType = c.position;
    Build();
    auto* strip = ui::RectTransform::Of(*Sim().bannerContainer);
    ASSERT_NE(strip, nullptr);
    // Marker values: neither the size nor the anchor matches what a centred position writes, so
    // finding them again proves the strip was not touched.
    strip->SetSizeDelta({10, 10});
    strip->SetAnchorMin({0.2f, 0.3f});
    Sim().SetBannerPosition();
    if (c.moves) {
      EXPECT_EQ(strip->anchorMin().y, c.y);
      EXPECT_EQ(strip->pivot().y, c.y);
      EXPECT_EQ(strip->sizeDelta().x, AdSimulator::kBannerWidth);
      EXPECT_EQ(strip->sizeDelta().y, AdSimulator::kBannerHeight);
    } else {
      EXPECT_EQ(strip->sizeDelta().x, 10) << "the strip stays as it was";
      EXPECT_EQ(strip->anchorMin().x, 0.2f);
    }
    // Destroyed before the next Build, so that two adapters never exist side by side.
    adapter.reset();
  }
  // A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Rounding halves up would give
  // 3 for the first, and cutting off would give 3 for the second.
  EXPECT_EQ(AdSimulator::DurationText(2.5f), "2");
  EXPECT_EQ(AdSimulator::DurationText(3.5f), "4");
  EXPECT_EQ(AdSimulator::DurationText(0.4f), "0");
}

}  // namespace
