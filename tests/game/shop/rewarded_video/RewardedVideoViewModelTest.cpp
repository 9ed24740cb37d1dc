/*
 * Presses a rewarded video button with and without adverts, and checks when the reward event fires
 * and how the golden TV's count and timer follow. The fixture sets up the golden TV and counts the
 * rewards through a listener, while each test creates the ad-free entity if it needs one and then
 * calls Initialize. Contexts and shown popups are shared between tests, so teardown clears both.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "game/shop/rewarded_video/RewardedConfirmationPopupProperties.h"
#include "game/shop/rewarded_video/RewardedVideoViewModel.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaEventSystems.h"
#include "generated/game/events/golden_tv/golden_tv.ecs.h"
#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"
#include "ui/registry/UIViews.h"

namespace {

class RewardedVideo : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    contexts.Reset();
    ConfigManager::LoadJsonData(R"json({"golden_tv": {"GoldenTVConfig": {"unlockLevel": 1,
        "extraGoldPercentagePerVideo": 0.05, "maxRewardedAmount": 2, "maxRewardedAmountWithPurchase": 4,
        "duration": 600}}})json");
    // Count and timer start at zero, so a later 2 or 600 has to come from a watch.
    tv = meta().SetGoldenTV(0, false);
    tv->AddGoldenTVTimer(0);
    engine::GameObject* object = engine::GameObject::Create("Button");
    object->SetActive(false);
    button = object->AddComponent<RewardedVideoViewModel>();
    button->Watched.AddListener([this] { ++watched; });
  }
  void TearDown() override {
    button->Destroy();
    // The list of shown popups outlives the test, and the confirmation test expects exactly one
    // entry in it.
    UIViews::Popup::RewardedConfirmation.ClearShown();
    events.reset();
    contexts.Reset();
    EngineTest::TearDown();
  }
  MetaContext& meta() { return contexts.meta(); }

  Contexts& contexts = Contexts::sharedInstance();
  // Built from the contexts and therefore declared after them, since members are initialised in
  // order of declaration. Teardown frees it before resetting the contexts.
  std::unique_ptr<MetaEventSystems> events = std::make_unique<MetaEventSystems>(contexts);
  MetaEntity* tv = nullptr;
  RewardedVideoViewModel* button = nullptr;
  int watched = 0;
};

TEST_F(RewardedVideo, WithoutAdvertsTheRewardComesAtOnceAndCountsForTheGoldenTV) {
  meta().CreateEntity()->isAdFree(true);
  button->Initialize(BindingValue{});
  EXPECT_TRUE(button->IsAdFree());
  EXPECT_TRUE(button->IsVideoReady()) << "ready even though no advert loaded";

  for (int press = 1; press <= 3; ++press) {
    button->PlayVideo();
    EXPECT_EQ(watched, press);
  }
  // Three presses raise three rewards, but the count stops at maxRewardedAmount, 2; the larger
  // limit of 4 does not apply here.
  EXPECT_EQ(meta().goldenTV().watchedAmount, 2) << "counts up to the maximum only";
  EXPECT_DOUBLE_EQ(tv->goldenTVTimer().remainingTime, 600) << "every watch restarts the boost";
}

TEST_F(RewardedVideo, WithNoAdvertLoadedAPressDoesNothing) {
  button->Initialize(BindingValue{});
  EXPECT_FALSE(button->IsAdFree());
  EXPECT_FALSE(button->IsVideoReady());
  button->PlayVideo();
  EXPECT_EQ(watched, 0);
  EXPECT_EQ(meta().goldenTV().watchedAmount, 0);
}

TEST_F(RewardedVideo, LosingAdFreeShowsAtOnceWhileReadinessWaitsForTheNextPreparation) {
  MetaEntity* pass = meta().CreateEntity();
  pass->isAdFree(true);
  button->Initialize(BindingValue{});
  pass->isAdFree(false);
  // Readiness stays as the first Initialize left it even after the event systems have run. The
  // second Initialize finds no ad-free flag and turns it false.
  events->Execute();
  EXPECT_FALSE(button->IsAdFree());
  EXPECT_TRUE(button->IsVideoReady());
  button->Destroy();
  button->Initialize(BindingValue{});
  EXPECT_FALSE(button->IsVideoReady());
}

TEST_F(RewardedVideo, AConfirmationAsksFirstAndPlaysOnlyWhenConfirmed) {
  meta().CreateEntity()->isAdFree(true);
  button->showConfirmationPopup = true;
  button->confirmationPopupDescription = "Watch a video for double gold?";
  button->Initialize(BindingValue{});
  button->PlayVideo();
  EXPECT_EQ(watched, 0);
  ASSERT_EQ(UIViews::Popup::RewardedConfirmation.Shown().size(), 1u);
  const RewardedConfirmationPopupProperties& asked = UIViews::Popup::RewardedConfirmation.Shown().back();
  EXPECT_EQ(asked.description, "Watch a video for double gold?");
  // The assertion ends the test before an empty callback could be called. Calling onPlay by hand
  // stands for the player's confirmation.
  ASSERT_TRUE(asked.onPlay);
  asked.onPlay();
  EXPECT_EQ(watched, 1);
}

TEST_F(RewardedVideo, WithoutTheGoldenTVAWatchStillRaisesTheReward) {
  // The golden TV goes before the button is initialised, and the last check shows that a watch
  // does not create a new one.
  tv->Destroy();
  meta().CreateEntity()->isAdFree(true);
  button->Initialize(BindingValue{});
  button->PlayVideo();
  EXPECT_EQ(watched, 1);
  EXPECT_FALSE(meta().hasGoldenTV());
}

}  // namespace
