/*
 * Runs the whole set of services against an ad network on loopback and follows a rewarded video
 * button from not ready, through load and playback, to its watched event. SetUp writes a services
 * file holding the network's URL and restarts the local services on it, so the network has to be
 * up first. The test itself starts the game services, creates the button and then runs frames
 * until each stage is reached.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

#include "app/LocalServices.h"
#include "app/ServicesTestFixture.h"
#include "app/ads/RunUntil.h"
#include "ecs/Contexts.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "game/shop/rewarded_video/RewardedVideoViewModel.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/server/AdNetworkServer.h"
#include "platform/engine/GameObject.h"
#include "services/ads/ads_service/IAdsService.h"
#include "services/ads/mediation/MaxMediationAdapter.h"
#include "support/LocalServer.h"

namespace {

// The whole game's services, with the services file naming only the ad
// network, as a player's run with the local services has it.
class RewardedButton : public testing_support::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    network = std::make_unique<LocalServer<ads_server::AdNetworkServer>>(AdsSettings::Load()->applovinAppId);
    (*network)->SetDuration(0.25);
    const std::filesystem::path file = dataDir() / "services.json";
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before Configure gets its path.
    std::ofstream(file) << R"({"ad_network": {"url": ")" << network->url() << R"("}})";
    LocalServices::Shutdown();
    LocalServices::Configure(file);
    AppServices::Initialize();
  }
  void TearDown() override {
    // The button goes while the services it was initialized against still exist. It is null if the
    // test stopped before creating it. The network is released only after the services that load
    // from it.
    if (button) button->Destroy();
    GameServices::Destroy();
    AppServices::Destroy();
    LocalServices::Shutdown();
    LocalServices::Configure({});
    Contexts::sharedInstance().Reset();
    network.reset();
    ServicesTest::TearDown();
  }
  bool RunUntil(const std::function<bool()>& done, int frames = 900) {
    return RunFramesUntil(
        done, [this] { RunFrames(1); }, frames);
  }

  std::unique_ptr<LocalServer<ads_server::AdNetworkServer>> network;
  RewardedVideoViewModel* button = nullptr;
};

TEST_F(RewardedButton, AButtonShownBeforeItsVideoLoadedTurnsReadyAndPlaysIt) {
  GameServices::Initialize();
  engine::GameObject* object = engine::GameObject::Create("Button");
  object->SetActive(false);
  button = object->AddComponent<RewardedVideoViewModel>();
  button->rewardedType = "shop";
  int watched = 0;
  button->Watched.AddListener([&] { ++watched; });
  button->Initialize(BindingValue{});
  ASSERT_FALSE(button->IsVideoReady()) << "nothing has loaded yet";

  ASSERT_TRUE(RunUntil([&] { return button->IsVideoReady(); })) << "ready once the load completes, unprepared";
  button->PlayVideo();
  ads::AdOverlay* overlay = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    // Asked afresh on each pass, since showing() is null until the advert opens. The cast is to a
    // reference, so another kind of mediation adapter would throw std::bad_cast.
    overlay = dynamic_cast<MaxMediationAdapter&>(*AppServices::Ads()->GetMediation()).client()->showing();
    return overlay != nullptr && overlay->closeShown();
  })) << "the advert shows and runs its time";
  overlay->PressClose();
  RunFrames(2);
  EXPECT_EQ(watched, 1);
  EXPECT_EQ(network->server().Impressions().size(), 1u);
}

}  // namespace
