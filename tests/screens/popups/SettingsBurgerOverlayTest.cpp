/*
 * Checks that the currency panel's settings button opens the burger menu and that each menu button
 * opens its own popup while closing the menu. Tap finds a button by its object's name and fires
 * its click, and the results are read from the popup layer and the recorded events.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"
#include "screens/ScreensFixture.h"
#include "screens/panels/CurrencyPanel.h"
#include "screens/popups/FirebaseSettingsBurgerOverlay.h"
#include "ui/panels/UIPanelLayer.h"
#include "ui/registry/UIViews.h"

namespace {

constexpr const char* kOverlay = "firebase_settings_burger_overlay";

class SettingsBurgerOverlayTest : public ScreensTest {
 protected:
  void TearDown() override {
    // Hides each popup the tests can open, so one left behind by a failed assertion does not reach
    // the next test.
    for (const char* id : {kOverlay, "settings_popup", "login_popup", "cloud_save_popup"}) layer->Hide(id);
    Settle();
    ScreensTest::TearDown();
  }
  // The player's tap on a button of a shown frame, by its object's name.
  static bool Tap(engine::GameObject* root, const std::string& name) {
    engine::GameObject* object = root ? root->Find(name) : nullptr;
    ui::Button* button = object ? object->GetComponent<ui::Button>() : nullptr;
    // Invoking onClick directly would also work on a disabled button, so the interactable check is
    // made here; a missing object or button gives false as well.
    if (button == nullptr || !button->interactable()) return false;
    button->onClick.Invoke();
    return true;
  }
};

TEST_F(SettingsBurgerOverlayTest, TheCurrencyPanelsMenuButtonOpensTheMenu) {
  UIViews::Panel::Currency.Show();
  Settle();
  UIBase* panel = control->panelLayer->Find("currency_panel");
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(Tap(panel->Instance(), "SettingsButton"));
  Settle();
  EXPECT_TRUE(layer->IsActive(kOverlay));
}

TEST_F(SettingsBurgerOverlayTest, EachButtonOpensItsPopupAndClosesTheMenu) {
  const struct {
    const char* button;
    const char* opens;
  } cases[] = {{"Box/Settings", "settings_popup"}, {"Box/Login", "login_popup"}, {"Box/CloudSave", "cloud_save_popup"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    UIViews::Popup::SettingsBurgerOverlay.Show();
    Settle();
    auto* overlay = Frame<FirebaseSettingsBurgerOverlay>(kOverlay);
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(layer->IsActive(kOverlay));
    // Drops what opening the menu recorded, so the exact comparison below covers the tap alone:
    // closing, then closed, once each.
    events.clear();
    ASSERT_TRUE(Tap(overlay->gameObject(), c.button));
    Settle();
    EXPECT_TRUE(layer->IsActive(c.opens));
    EXPECT_FALSE(layer->IsActive(kOverlay));
    EXPECT_EQ(events,
              (std::vector<std::string>{std::string("closing ") + kOverlay, std::string("closed ") + kOverlay}));
    // The opened popup is put away so the next case starts from the menu only.
    layer->Hide(c.opens);
    Settle();
  }
}

}  // namespace
