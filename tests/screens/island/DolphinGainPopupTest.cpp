/*
 * Follows the diamonds a dolphin has gathered through the popup that hands them over. The popup
 * takes the amount when it opens, an advert can double it, and the transfer happens on closing,
 * however the popup is closed. Then the currency grows by what was shown and the dolphin loses
 * what it had put in.
 */
#include <gtest/gtest.h>

#include "ecs/Contexts.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/game/island/premium_sea/premium_sea.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "screens/ScreensFixture.h"
#include "screens/island/DolphinGainPopup.h"
#include "support/Currencies.h"
#include "ui/registry/UIViews.h"

namespace {

class DolphinGainPopupTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    contexts.Reset();
    diamonds = testing_support::MakeCurrency(contexts, "diamond", 2);
    dolphin = contexts.game().CreateEntity();
    // Four diamonds collected and a timer at 1.5, which the first test expects to find unchanged.
    dolphin->AddDolphin(4, 1.5);
  }
  void TearDown() override {
    // Closing pays out, so it has to finish while the diamond and dolphin entities still exist;
    // the contexts are reset after it.
    UIViews::Popup::DolphinGain.Hide();
    Settle();
    contexts.Reset();
    ScreensTest::TearDown();
  }
  DolphinGainPopup* Open() {
    UIViews::Popup::DolphinGain.Show();
    Settle();
    return Frame<DolphinGainPopup>("dolphin_gain_popup");
  }

  Contexts& contexts = Contexts::sharedInstance();
  MetaEntity* diamonds = nullptr;
  GameEntity* dolphin = nullptr;
};

TEST_F(DolphinGainPopupTest, ClosingHandsTheDiamondsOverAndEmptiesTheDolphin) {
  DolphinGainPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->Amount(), "4");
  EXPECT_EQ(diamonds->currency().amount, 2) << "nothing before the close";
  popup->gameObject()->Find("Box/Collect")->GetComponent<ui::Button>()->Press();
  Settle();
  // The 2 held plus the 4 shown.
  EXPECT_EQ(diamonds->currency().amount, 6);
  EXPECT_EQ(dolphin->dolphin().collectedDiamonds, 0);
  EXPECT_EQ(dolphin->dolphin().timer, 1.5) << "the gathering goes on";
}

TEST_F(DolphinGainPopupTest, TheAdvertDoublesWhatTheCloseGrantsOnce) {
  DolphinGainPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  popup->RewardedVideo();
  // The second call must leave the amount at 8, not take it to 16.
  popup->RewardedVideo();  // the hidden button cannot double twice
  EXPECT_TRUE(popup->RewardedWatched());
  EXPECT_FALSE(popup->gameObject()->Find("Box/Double")->activeSelf());
  EXPECT_DOUBLE_EQ(popup->CurrentAmount(), 8);
  EXPECT_EQ(diamonds->currency().amount, 2) << "granted on closing";
  // The label counts up over some frames, while CurrentAmount above is 8 at once.
  Settle();
  EXPECT_EQ(popup->gameObject()->Find("Box/Price")->GetComponent<ui::Text>()->text(),
            "<sprite name=\"SpriteAtlases/Currencies#diamond\"> 8")
      << "counted up";
  UIViews::Popup::DolphinGain.Hide();
  Settle();
  // 2 + 8 = 10. The dolphin is charged its own 4 and not the doubled 8, so its count ends at 0 and
  // not below.
  EXPECT_EQ(diamonds->currency().amount, 10);
  EXPECT_EQ(dolphin->dolphin().collectedDiamonds, 0) << "the dolphin gave its 4";
}

TEST_F(DolphinGainPopupTest, ADiamondGatheredWhileOpenStaysWithTheDolphin) {
  ASSERT_NE(Open(), nullptr);
  // The dolphin now has 5 but the popup opened with 4. Closing grants 2 + 4 = 6 and takes 4 off
  // the current 5, so a count set to zero would lose the new diamond.
  dolphin->ReplaceDolphin(5, 0);
  UIViews::Popup::DolphinGain.Hide();
  Settle();
  EXPECT_EQ(diamonds->currency().amount, 6) << "what it showed";
  EXPECT_EQ(dolphin->dolphin().collectedDiamonds, 1);
}

}  // namespace
