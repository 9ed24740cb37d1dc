/*
 * Shows the feature-unlock popup for several features and checks whether its card flies to a HUD
 * button or the popup closes at once. A button registered with the target module stands in the
 * layer as the landing place, and switching it on or off decides between the two outcomes. The
 * popup is reused from case to case, so each pass must end with it closed.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/GameObject.h"
#include "screens/ScreensFixture.h"
#include "screens/popups/FeatureUnlockPopup.h"
#include "ui/popups/FeatureUnlockPopupProperties.h"
#include "ui/registry/UIViews.h"
#include "ui/targets/UITargetModule.h"

namespace {

class FeatureUnlockPopupTest : public ScreensTest {
 protected:
  void TearDown() override {
    UIViews::Popup::FeatureUnlock.ClearShown();
    ScreensTest::TearDown();
  }
};

// A flight needs both a registered target for the feature and that target being active; lacking
// either, MoveAndClose starts closing straight away. An unknown feature also gets an empty name.
TEST_F(FeatureUnlockPopupTest, FliesToAShownHudButtonElseClosesAtOnce) {
  engine::GameObject* button = engine::GameObject::Create("ShopButton");
  button->SetParent(layer->gameObject(), false);
  button->SetPosition({120, -200, 0});
  UIManager::GetModule<UITargetModule>()->SetTarget("ShopButton", button);
  struct Case {
    const char* feature;
    bool targetShown;
    bool flies;
    std::string name;
  };
  const Case cases[] = {
      {"Shop", true, true, "UI/feature/shop"},
      {"Shop", false, false, "UI/feature/shop"},
      {"GoldenBush", true, false, "UI/feature/golden_bush"},  // no HUD button at all
      {"NoSuchFeature", true, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.feature) + (c.targetShown ? " shown" : " hidden"));
    button->SetActive(c.targetShown);
    UIViews::Popup::FeatureUnlock.Show([&](FeatureUnlockPopupProperties& p) { p.id = c.feature; });
    Settle();
    auto* popup = Frame<FeatureUnlockPopup>("feature_unlock_popup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Name(), c.name);
    // An earlier case may have left the card at the button, so opening must put it back in the
    // middle.
    EXPECT_EQ(popup->content->localPosition(), (engine::Vec3{0, 0, 0}));
    // Where the card lands, in its box before the box shrinks away.
    const engine::Vec3 landing = popup->content->parent()->InverseTransformPoint(button->position());
    popup->MoveAndClose();
    EXPECT_EQ(popup->IsActiveButWillChange(), !c.flies) << "closing at once";
    // The flight's length in frames, plus two so that rounding down cannot stop short of its end.
    RunFrames(static_cast<int>(FeatureUnlockPopup::kFlySeconds * 60) + 2);
    EXPECT_TRUE(popup->IsActiveButWillChange() || !popup->IsActive());
    if (c.flies) {
      // The landing point was taken in the parent's space, the same space localPosition uses, so
      // the two can be compared directly.
      EXPECT_NEAR(popup->content->localPosition().x, landing.x, 0.5f);
      EXPECT_NEAR(popup->content->localPosition().y, landing.y, 0.5f);
      EXPECT_NEAR(popup->content->localScale().x, FeatureUnlockPopup::kFlyScale, 1e-3f);
    }
    Settle();
    EXPECT_FALSE(layer->IsActive("feature_unlock_popup"));
  }
}

}  // namespace
