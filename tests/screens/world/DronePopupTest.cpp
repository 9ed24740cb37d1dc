/*
 * Checks the drone popup's booster text, its upgrade while open and its send button. The first
 * test sets the purchase flag in the meta context and runs the event systems to see the open popup
 * change. The second presses the button with no advert and then as an ad-free player, and looks
 * for the activation in the game context.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "game/island/boosters/BoosterOverlay.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaEventSystems.h"
#include "generated/MetaMatcher.h"
#include "generated/game/world/drone/drone.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "screens/ScreensFixture.h"
#include "screens/world/DronePopup.h"
#include "ui/registry/UIViews.h"

namespace {

class DronePopupTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    contexts.Reset();
    // Durations are in seconds: 300 for the plain booster, 5400 once the purchase is made.
    ConfigManager::LoadJsonData(R"({"drone_npc": {"DroneNPCConfig": {"boosterDuration": 300,
        "boosterDurationWithPurchase": 5400, "cooldown": 1800, "unlockLevel": 6}}})");
  }
  // The popup is hidden and settled before the contexts are emptied, so it stops listening while
  // its entities still exist.
  void TearDown() override {
    UIViews::Popup::Drone.Hide();
    Settle();
    contexts.Reset();
    ScreensTest::TearDown();
  }
  // Returns the popup's own component once it has settled; a test asserts on the pointer before
  // using it.
  DronePopup* Open() {
    UIViews::Popup::Drone.Show();
    Settle();
    return Frame<DronePopup>("drone_popup");
  }
  engine::GameObject* Part(DronePopup* popup, const char* path) { return popup->gameObject()->Find(path); }
  // Counts the entities that hold a listener for the purchase, which shows whether the popup is
  // subscribed.
  size_t Listeners() { return contexts.meta().GetGroup(MetaMatcher::AnyDroneBoostPurchasedListener()).count(); }

  Contexts& contexts = Contexts::sharedInstance();
};

TEST_F(DronePopupTest, AnUpgradeGrantedWhileItIsOpenShowsAtOnce) {
  MetaEventSystems events(contexts);
  DronePopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  const std::string shortTime = BoosterOverlay::FormatTimeChars(300, false, 4);
  EXPECT_EQ(popup->Duration(), shortTime);
  EXPECT_FALSE(popup->HasIAPBooster());
  engine::GameObject* badge = Part(popup, "Box/Upgraded");
  ASSERT_NE(badge, nullptr);
  EXPECT_FALSE(badge->activeSelf());
  auto* text = Part(popup, "Box/Duration")->GetComponent<ui::Text>();
  EXPECT_EQ(text->text(), "Double order gold for " + shortTime);
  EXPECT_EQ(Listeners(), 1u);

  contexts.meta().isDroneBoostPurchased(true);
  // The popup is not reopened or refreshed by hand, so the new duration can reach it only through
  // this delivery.
  events.Execute();
  const std::string longTime = BoosterOverlay::FormatTimeChars(5400, false, 4);
  // If both durations were formatted alike, the checks that follow would pass without any change.
  EXPECT_NE(longTime, shortTime);
  EXPECT_EQ(popup->Duration(), longTime);
  EXPECT_TRUE(popup->HasIAPBooster());
  EXPECT_TRUE(badge->activeSelf());
  EXPECT_EQ(text->text(), "Double order gold for " + longTime);

  UIViews::Popup::Drone.Hide();
  Settle();
  EXPECT_EQ(Listeners(), 0u) << "hidden, it stops listening";
}

TEST_F(DronePopupTest, TheSendButtonSendsTheDroneOnceItsAdvertWasWatched) {
  DronePopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  Part(popup, "Box/Send")->GetComponent<ui::Button>()->Press();
  Settle();
  // The press alone must not send the drone: without an advert no activation entity appears.
  EXPECT_EQ(contexts.game().GetGroup(GameMatcher::ActivateDroneNPC()).count(), 0u) << "no advert loaded";

  UIViews::Popup::Drone.Hide();
  Settle();
  // The ad-free flag stands in for a watched advert. It is set between two openings, so the
  // reopened popup starts with it.
  contexts.meta().CreateEntity()->isAdFree(true);
  popup = Open();
  Part(popup, "Box/Send")->GetComponent<ui::Button>()->Press();
  Settle();
  EXPECT_EQ(contexts.game().GetGroup(GameMatcher::ActivateDroneNPC()).count(), 1u);
  // Sending the drone also closes the popup.
  EXPECT_FALSE(layer->IsActive("drone_popup"));
}

}  // namespace
