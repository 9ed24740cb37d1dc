/*
 * Shows the hero upgrades popup over a small JSON configuration and checks its skill order, bar,
 * scrolling and tooltips. Each test goes through Open, which stores the last unlocked index in the
 * meta context before the popup is shown and then settles it. From there a test reads the popup's
 * own parts, or changes state and advances frames. A change made while the popup is open is
 * delivered by executing the meta event systems by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "game/world/hero/HeroSkillView.h"
#include "game/world/hero/HeroUpgradeViewModel.h"
#include "generated/MetaContext.h"
#include "generated/MetaEventSystems.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "screens/ScreensFixture.h"
#include "screens/widgets/PointerListener.h"
#include "screens/world/HeroUpgradesPopup.h"
#include "support/Currencies.h"
#include "ui/registry/UIViews.h"

namespace {

// Five skills of the shipped kind, without their stat scripts.
class HeroUpgradesPopupTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    engine::Camera::EnsureMain();
    contexts.Reset();
    ConfigManager::LoadJsonData(R"json({"hero_upgrades": {"HeroUpgradeConfig": {"skills": [
      {"unlockLevel": 2, "title": "a", "description": "a", "unlockCost": 5, "unlockCostCurrency": "gold"},
      {"unlockLevel": 2, "title": "b", "description": "b", "unlockCost": 5, "unlockCostCurrency": "gold"},
      {"unlockLevel": 3, "title": "c", "description": "c", "unlockCost": 5, "unlockCostCurrency": "gold"},
      {"unlockLevel": 3, "title": "d", "description": "d", "unlockCost": 5, "unlockCostCurrency": "gold"},
      {"unlockLevel": 9, "title": "e", "description": "e", "unlockCost": 5, "unlockCostCurrency": "gold"}]}}})json");
    testing_support::MakeCurrency(contexts, "gold", 100);
    contexts.meta().SetPlayerLevel(4);
    events = std::make_unique<MetaEventSystems>(contexts);
  }
  // The popup is hidden and settled while the event systems and the contexts still exist; the base
  // fixture goes last.
  void TearDown() override {
    UIViews::Popup::HeroUpgrades.Hide();
    Settle();
    events.reset();
    contexts.Reset();
    ScreensTest::TearDown();
  }
  // Takes the index of the last bought skill, -1 for none. The component is replaced when it is
  // already there, so one test can open the popup several times.
  HeroUpgradesPopup* Open(int32_t lastUnlocked) {
    if (contexts.meta().hasHeroUpgrades())
      contexts.meta().ReplaceHeroUpgrades(lastUnlocked);
    else
      contexts.meta().SetHeroUpgrades(lastUnlocked);
    UIViews::Popup::HeroUpgrades.Show();
    Settle();
    return Frame<HeroUpgradesPopup>("hero_upgrades_popup");
  }
  float BarHeight(HeroUpgradesPopup* popup) { return popup->bar->sizeDelta().y; }
  ui::RectTransform* Content(HeroUpgradesPopup* popup) { return popup->scroll->content.get(); }
  // Matches on the row's own index, since the list runs from the last skill down and a child's
  // position would give the wrong one. Null when no row has that index.
  HeroUpgradeViewModel* Row(HeroUpgradesPopup* popup, int32_t index) {
    for (HeroUpgradeViewModel* row : Content(popup)->gameObject()->GetComponentsInChildren<HeroUpgradeViewModel>())
      if (row->CurrentIndex() == index) return row;
    return nullptr;
  }
  // The row lies wholly inside the scroll view.
  bool Shows(HeroUpgradesPopup* popup, HeroUpgradeViewModel* row) {
    // Corner 0 gives the lower edge and corner 1 the upper; half a unit of slack absorbs rounding.
    engine::Vec2 view[4], cell[4];
    ui::RectTransform::Of(*popup->scroll->gameObject())->GetWorldCorners(view);
    ui::RectTransform::Of(*row->gameObject())->GetWorldCorners(cell);
    return cell[0].y >= view[0].y - 0.5f && cell[1].y <= view[1].y + 0.5f;
  }

  Contexts& contexts = Contexts::sharedInstance();
  std::unique_ptr<MetaEventSystems> events;
};

TEST_F(HeroUpgradesPopupTest, OpensAtTheNextSkillWithTheBarAtTheLastBoughtOne) {
  struct Case {
    int32_t lastUnlocked;
    float bar;
  };
  // With -1 nothing is bought, the bar is empty and row 0 must be visible; with 2 the bar stands
  // at 850 and row 3 must be.
  for (const Case c : {Case{-1, 0}, Case{2, 850}}) {
    HeroUpgradesPopup* popup = Open(c.lastUnlocked);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Skills(), (BindingValue::List{4, 3, 2, 1, 0})) << "from the last skill down";
    EXPECT_FLOAT_EQ(BarHeight(popup), c.bar) << c.lastUnlocked;
    HeroUpgradeViewModel* next = Row(popup, c.lastUnlocked + 1);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(Shows(popup, next)) << c.lastUnlocked;
    // Hidden inside the loop so that the next case opens the popup afresh with its own index.
    UIViews::Popup::HeroUpgrades.Hide();
    Settle();
  }
}

TEST_F(HeroUpgradesPopupTest, ABoughtSkillGrowsTheBarInFourTenthsOfASecond) {
  HeroUpgradesPopup* popup = Open(2);
  contexts.meta().ReplaceHeroUpgrades(3);
  // Delivers the replaced component to the popup; the growth is checked right after it, before a
  // frame has run.
  events->Execute();
  EXPECT_TRUE(popup->IsBarGrowing());
  RunFrames(12);  // a fifth of a second: on the way
  EXPECT_GT(BarHeight(popup), 850);
  EXPECT_LT(BarHeight(popup), 1220);
  // 26 frames in all: at 60 a second, four tenths take 24, so two are to spare.
  RunFrames(14);
  EXPECT_FLOAT_EQ(BarHeight(popup), 1220);
  EXPECT_FALSE(popup->IsBarGrowing());
}

TEST_F(HeroUpgradesPopupTest, ATooltipPastTheMiddleScrollsBackAndATouchClosesIt) {
  HeroUpgradesPopup* popup = Open(-1);
  // The argument asks for inactive objects too, which a closed tooltip's object is.
  std::vector<HeroSkillView*> views = Content(popup)->gameObject()->GetComponentsInChildren<HeroSkillView>(true);
  ASSERT_EQ(views.size(), 5u);
  ui::RectTransform* view = ui::RectTransform::Of(*popup->scroll->gameObject());
  const float half = view->rect().height / 2;
  // Where an opened tooltip's top stands above the view's centre.
  auto top = [&](HeroSkillView* skill) {
    const float a = ui::RectTransform::Of(*skill->gameObject())->rect().height;
    return a + view->gameObject()->InverseTransformPoint(skill->gameObject()->position()).y;
  };
  HeroSkillView* low = nullptr;
  HeroSkillView* high = nullptr;
  // Picks the two tooltips nearest the limit on either side: low is the highest that still fits
  // under half the view, high the lowest that passes it.
  for (HeroSkillView* skill : views) {
    if (top(skill) <= half && (low == nullptr || top(skill) > top(low))) low = skill;
    if (top(skill) > half && (high == nullptr || top(skill) < top(high))) high = skill;
  }
  ASSERT_NE(low, nullptr);
  ASSERT_NE(high, nullptr);
  const float start = Content(popup)->anchoredPosition().y;
  low->OpenTooltip();
  EXPECT_EQ(popup->CurrentTooltip(), low);
  EXPECT_FALSE(popup->IsScrolling()) << "low enough to read";
  // Worked out before the tooltip opens, because top() changes once the content moves. A top 40
  // above the limit gives start - 40 - 50, so the content ends 90 lower.
  const float expected = start - (top(high) - half) - 50;
  high->OpenTooltip();
  EXPECT_EQ(popup->CurrentTooltip(), high);
  EXPECT_TRUE(popup->IsScrolling());
  RunFrames(14);
  EXPECT_FALSE(popup->IsScrolling());
  EXPECT_FLOAT_EQ(Content(popup)->anchoredPosition().y, expected);

  popup->pointerListener->PointerMove.Invoke();
  EXPECT_EQ(popup->CurrentTooltip(), nullptr);
  EXPECT_FALSE(high->gameObject()->activeSelf());
}

}  // namespace
