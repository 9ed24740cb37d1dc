/*
 * Tests small HUD widgets one at a time: joystick, golden TV tooltip, chat button, island goal
 * markers and navigation tab. Where a widget needs other objects, the test builds them bare and
 * sets the references by hand. It then calls the widget's handlers directly, with made-up pointer
 * positions or binding values, and reads back positions, texts and flags. Only the tooltip test
 * runs frames, because its text changes over time. Expected positions follow from the sizes the
 * tests give their rectangles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/events/golden_tv/golden_tv.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/island/IslandLevelPanel.h"
#include "screens/widgets/DraggableChatButton.h"
#include "screens/widgets/GoldenTVTooltip.h"
#include "screens/world/JoystickPanel.h"
#include "support/EngineFixture.h"
#include "ui/meta/NavigationTab.h"
#include "ui/tooltips/TooltipData.h"

namespace {

class HudWidgetsTest : public testing_support::EngineTest {
 protected:
  void TearDown() override {
    Contexts::sharedInstance().Reset();
    EngineTest::TearDown();
  }
  // Without a parent the rectangle is a root, which the tests use as the screen or area that the
  // others move in.
  static ui::RectTransform* Rect(const std::string& name, engine::Vec2 size, engine::GameObject* parent = nullptr) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    auto* rect = object->AddComponent<ui::RectTransform>();
    rect->SetSizeDelta(size);
    return rect;
  }
};

TEST_F(HudWidgetsTest, TheJoysticksThumbStopsAtTheRimAndBothGoHomeOnRelease) {
  Contexts::sharedInstance().game().SetJoystick(false, engine::Vec3{}, engine::Vec3{});
  // The centre of 540 by 960 is (270, 480), the point where the drags below begin.
  ui::RectTransform* screen = Rect("Joystick", {540, 960});
  ui::RectTransform* base = Rect("Base", {150, 150}, screen->gameObject());
  ui::RectTransform* thumb = Rect("Thumb", {64, 64}, screen->gameObject());
  auto* panel = screen->gameObject()->AddComponent<JoystickPanel>();
  panel->rect = engine::Ref<ui::RectTransform>(screen);
  panel->joystick = engine::Ref<ui::RectTransform>(base);
  panel->joystickThumb = engine::Ref<ui::RectTransform>(thumb);
  // The home position that both base and thumb must return to on release.
  panel->joystickInitialPosition = {0, -250};
  // The screen's centre is the canvas's origin; the drag is twice the radius.
  panel->OnJoystick(nullptr, true, {270, 480, 0}, {270 + 150, 480 + 0, 0});
  // The base moves to where the finger went down: (270, 480) less the centre is (0, 0).
  EXPECT_EQ(base->anchoredPosition(), (engine::Vec2{0, 0}));
  // The base is 150 wide, so its radius is 75. The finger is 150 away, and the thumb stops at 75
  // in the same direction.
  EXPECT_NEAR(thumb->anchoredPosition().x, 75, 1e-3);
  EXPECT_NEAR(thumb->anchoredPosition().y, 0, 1e-3);
  // Within the rim the thumb sits under the finger.
  panel->OnJoystick(nullptr, true, {270, 480, 0}, {270, 480 + 30, 0});
  // 30 is less than the radius of 75, so nothing is cut off.
  EXPECT_NEAR(thumb->anchoredPosition().y, 30, 1e-3);
  // The positions passed with a release are zeros and are not used: both parts go to the home
  // position.
  panel->OnJoystick(nullptr, false, {}, {});
  EXPECT_EQ(base->anchoredPosition(), (engine::Vec2{0, -250}));
  EXPECT_EQ(thumb->anchoredPosition(), (engine::Vec2{0, -250}));
}

TEST_F(HudWidgetsTest, TheGoldenTVTooltipShowsTheBonusBeforeTheVideoThenFillsToIt) {
  ConfigManager::LoadJsonData(R"({"golden_tv": {"GoldenTVConfig": {"extraGoldPercentagePerVideo": 0.05,
                                   "maxRewardedAmount": 4, "maxRewardedAmountWithPurchase": 6}}})");
  // Two videos' worth of bonus is stored. With false as the second value the maximum is 4, the
  // config's amount without a purchase.
  Contexts::sharedInstance().meta().SetGoldenTV(2, false);
  engine::GameObject* object = engine::GameObject::Create("GoldenTV");
  auto* tooltip = object->AddComponent<GoldenTVTooltip>();
  tooltip->text = engine::Ref<ui::Text>(engine::GameObject::Create("Text", object)->AddComponent<ui::Text>());
  tooltip->maxText = engine::Ref<ui::Text>(engine::GameObject::Create("Max", object)->AddComponent<ui::Text>());
  TooltipData data("Prefabs/UI/Tooltips/GoldenTVTooltip");
  static_cast<ITooltipObject*>(tooltip)->Created(data);
  // The tooltip starts one below the stored 2, so it first shows 1 x 5% = 5%. The maximum reads 4
  // x 5% = 20%.
  EXPECT_EQ(tooltip->current(), 1);
  EXPECT_EQ(tooltip->max(), 4);
  EXPECT_EQ(tooltip->text->text(), "5%");
  EXPECT_EQ(tooltip->maxText->text(), "20%<br><size=60%>MAX</size>");
  // The frames let the fill play out, ending at the stored amount: 2 x 5% = 10%.
  RunFrames(60);
  EXPECT_EQ(tooltip->text->text(), "10%");
}

TEST_F(HudWidgetsTest, TheChatButtonStaysInsideItsParentAndADragIsNoTap) {
  // The drag saves the button's position in the stats, so they have to exist first.
  Contexts::sharedInstance().meta().SetStats(StatsData{});
  ui::RectTransform* area = Rect("Area", {400, 600});
  ui::RectTransform* button = Rect("Chat", {80, 80}, area->gameObject());
  auto* chat = button->gameObject()->AddComponent<DraggableChatButton>();
  chat->parent = engine::Ref<ui::RectTransform>(area);
  chat->self = engine::Ref<ui::RectTransform>(button);
  struct Case {
    engine::Vec2 pointer;
    engine::Vec2 expected;
  };
  // Without a UI camera the world is the screen in pixels; the area sits at the origin.
  const Case cases[] = {{{50, 20}, {50, 20}}, {{5000, 0}, {160, 0}}, {{-5000, -5000}, {-160, -260}}};
  // The limits are half the area less half the button: 200 - 40 = 160 across and 300 - 40 = 260 up
  // and down. A pointer at (5000, 0) thus leaves the button at (160, 0).
  for (const Case& c : cases) {
    ui::PointerEventData drag;
    drag.position = c.pointer;
    // Set before each drag, so the check below proves that the drag itself cleared it.
    drag.eligibleForClick = true;
    chat->OnDrag(drag);
    EXPECT_FALSE(drag.eligibleForClick);
    EXPECT_NEAR(button->gameObject()->localPosition().x, c.expected.x, 1e-3);
    EXPECT_NEAR(button->gameObject()->localPosition().y, c.expected.y, 1e-3);
  }
  // Holds the place of the last case, clamped to -160, and not the raw pointer position.
  ASSERT_TRUE(Contexts::sharedInstance().meta().stats().data.chatButtonPosition.has_value());
  EXPECT_NEAR(Contexts::sharedInstance().meta().stats().data.chatButtonPosition->x, -160, 1e-3);
}

TEST_F(HudWidgetsTest, TheIslandGoalCompletesTheMarkersTheCollectedShareReaches) {
  struct Case {
    std::vector<int32_t> amounts;
    double goal;
    double collected;
    bool hasGoal;
    std::vector<bool> completed;
  };
  // The share collected is spread over the number of markers: 11 of 20 over four markers is 2.2,
  // so two are complete. With a goal and nothing collected none is, while without a goal the first
  // one counts as complete.
  const Case cases[] = {
      {{5, 10, 15, 20}, 20, 11, true, {true, true, false, false}}, {{10, 20, 30}, 30, 20, true, {true, true, false}},
      {{10, 20, 30}, 30, 0, true, {false, false, false}},          {{10, 20, 30}, 30, 30, true, {true, true, true}},
      {{10, 20, 30}, 0, 0, false, {true, false, false}},
  };
  for (const Case& c : cases) {
    std::vector<IslandProgressionMarker> markers = IslandLevelPanel::Markers(c.amounts);
    // CurrentIndex is given only the number of markers, not their amounts, so their spacing does
    // not matter. Complete then marks the list in place.
    IslandLevelPanel::Complete(markers, IslandLevelPanel::CurrentIndex(markers.size(), c.collected, c.goal, c.hasGoal));
    std::vector<bool> completed;
    for (const auto& m : markers) completed.push_back(m.completed);
    EXPECT_EQ(completed, c.completed) << c.collected << "/" << c.goal;
    EXPECT_TRUE(markers.back().last);
  }
  // A zero amount makes no marker; the last stays the array's final one.
  const auto markers = IslandLevelPanel::Markers({5, 0, 9});
  // The 0 is dropped, so 5 and 9 remain, and the last flag sits on the 9.
  ASSERT_EQ(markers.size(), 2u);
  EXPECT_FALSE(markers[0].last);
  EXPECT_TRUE(markers[1].last);
  auto* model = engine::GameObject::Create("Marker")->AddComponent<IslandProgressionViewModel>();
  // The list is read by position: amount, completed, last. Swapping the two flags would still be
  // accepted as input, but would turn both checks below around.
  model->Initialize(BindingValue(BindingValue::List{BindingValue(15), BindingValue(true), BindingValue(false)}));
  EXPECT_EQ(model->Amount(), "15");
  EXPECT_TRUE(model->IsCompleted());
  EXPECT_FALSE(model->IsLast());
}

TEST_F(HudWidgetsTest, ANavigationTabAsksForItsPageAndKeepsItsState) {
  auto* tab = engine::GameObject::Create("Tab")->AddComponent<NavigationTab>();
  tab->popupId = "shop";
  std::vector<std::string> asked;
  // Records each request, so repeats show up as well as the id.
  tab->OnSelected.AddListener([&asked](std::string id) { asked.push_back(id); });
  ui::PointerEventData click;
  tab->OnPointerClick(click);
  tab->Select();
  // A click and a direct Select each ask once. The tab does not hold back a second request for the
  // same page.
  EXPECT_EQ(asked, (std::vector<std::string>{"shop", "shop"}));
  // Whoever answers the request tells the tab its state through Selected and Unselected,
  // separately from the asking.
  tab->Selected();
  EXPECT_TRUE(tab->isSelected());
  tab->Unselected();
  EXPECT_FALSE(tab->isSelected());
}

}  // namespace
