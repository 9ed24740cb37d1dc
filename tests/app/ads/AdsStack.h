#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/ads/RunUntil.h"
#include "app/analytics/AnalyticsDelivery.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/MediationClient.h"
#include "platform/ads/server/AdNetworkServer.h"
#include "services/ads/ads_service/AdsService.h"
#include "services/ads/ads_service/AdsSettings.h"
#include "services/ads/mediation/MaxMediationAdapter.h"
#include "services/engagement/privacy/GdprService.h"
#include "services/engagement/privacy/GdprSettings.h"

// The ads service over the mediation adapter and its SDK, loading from the ad
// network on loopback, with the game's analytics adapters sending to the
// collector and the attribution server.
class AdsStack : public AnalyticsDeliveryTest {
 protected:
  void SetUp() override {
    AnalyticsDeliveryTest::SetUp();
    AdsSettings::ResetInstance();
    GdprSettings::ResetInstance();
    networkHost = std::make_unique<LocalServer<ads_server::AdNetworkServer>>(SdkKey());
    // Short creatives, so a test plays many.
    network().SetDuration(0.25);
  }
  void TearDown() override {
    ads.reset();
    adapter.reset();
    client.reset();
    gdpr.reset();
    networkHost.reset();
    AnalyticsDeliveryTest::TearDown();
  }

  static std::string SdkKey() { return AdsSettings::Load()->applovinAppId; }
  static std::string RewardedUnit() { return AdsSettings::Load()->maxAndroidAdUnits.RewardedVideoAdUnit; }
  static std::string InterstitialUnit() { return AdsSettings::Load()->maxAndroidAdUnits.InterstitialAdUnit; }

  void Build() { Build(networkHost->url()); }
  // Over the ad network at `url`; with none every load fails.
  void Build(const std::string& url) {
    gdpr = std::make_unique<GdprService>(persistence.get(), [] {});
    gdpr->OnInit();
    client = std::make_unique<ads::MediationClient>(ads::MediationSettings{url});
    adapter = std::make_unique<MaxMediationAdapter>(persistence.get(), analytics.get(), mono.get(), client.get());
    ads = std::make_unique<AdsService>(adapter.get(), persistence.get(), analytics.get(), gdpr.get());
  }
  // Runs frames until `done` holds, giving the network's thread real time.
  bool RunUntil(const std::function<bool()>& done, int frames = 900) {
    return RunFramesUntil(
        done, [this] { RunFrames(1); }, frames);
  }
  // Waits without running frames, for what the network takes on its own thread.
  static bool WaitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 2000 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return done();
  }
  // Built and started, with the rewarded video loaded.
  void Start() {
    Build();
    ads->OnInit();
    ASSERT_TRUE(RunUntil([&] { return ads->IsRewardedVideoAvailable(); })) << "no rewarded video loaded";
  }
  // Shows a rewarded video through the service and plays it out: watched to
  // its end and closed, or skipped before.
  void PlayRewarded(bool watch, std::vector<bool>& results, const std::string& tag = "test") {
    ASSERT_TRUE(RunUntil([&] { return ads->IsRewardedVideoAvailable(); })) << "no rewarded video loaded";
    ads->ShowRewardedVideo([&results](bool earned) { results.push_back(earned); }, tag);
    ASSERT_TRUE(RunUntil([&] { return client->showing() != nullptr; })) << "the advert never opened";
    if (watch) {
      ASSERT_TRUE(RunUntil([&] { return client->showing()->closeShown(); }));
      client->showing()->PressClose();
    } else {
      client->showing()->PressSkip();
    }
    RunFrames(1);
  }

 public:
  ads_server::AdNetworkServer& network() { return networkHost->server(); }

  std::unique_ptr<LocalServer<ads_server::AdNetworkServer>> networkHost;

 protected:
  std::unique_ptr<GdprService> gdpr;
  std::unique_ptr<ads::MediationClient> client;
  std::unique_ptr<MaxMediationAdapter> adapter;
  std::unique_ptr<AdsService> ads;
};
