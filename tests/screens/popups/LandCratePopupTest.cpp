/*
 * Presses the watch button of the land crate popup and counts how often the crate is collected,
 * first with no advert loaded and then for a player marked ad free. PressWatch shows the popup,
 * finds its button by path and presses it.
 */
#include <gtest/gtest.h>

#include "ecs/Contexts.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"
#include "screens/ScreensFixture.h"
#include "screens/popups/LandCratePopup.h"
#include "ui/registry/UIViews.h"

namespace {

class LandCratePopupTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    contexts.Reset();
  }
  void TearDown() override {
    UIViews::Popup::LandCrate.Hide();
    Settle();
    contexts.Reset();
    ScreensTest::TearDown();
  }
  // ASSERT macros need a void function and leave just this helper, so the calling test goes on
  // after a failure here.
  void PressWatch() {
    UIViews::Popup::LandCrate.Show([this](LandCratePopupProperties& p) { p.onCollect = [this] { ++collected; }; });
    Settle();
    auto* popup = Frame<LandCratePopup>("land_crate_popup");
    ASSERT_NE(popup, nullptr);
    engine::GameObject* button = popup->gameObject()->Find("Box/Buy");
    ASSERT_NE(button, nullptr);
    button->GetComponent<ui::Button>()->Press();
    Settle();
  }

  Contexts& contexts = Contexts::sharedInstance();
  // Runs on across both presses of a test: 0 after the first, 1 after the second.
  int collected = 0;
};

TEST_F(LandCratePopupTest, TheCrateIsCollectedOnlyOnceItsAdvertWasWatched) {
  PressWatch();
  EXPECT_EQ(collected, 0) << "no advert loaded: nothing to watch";
  UIViews::Popup::LandCrate.Hide();
  Settle();
  contexts.meta().CreateEntity()->isAdFree(true);
  PressWatch();
  EXPECT_EQ(collected, 1) << "a player without adverts is served at once";
}

}  // namespace
