/*
 * Checks how the orders panel turns customer orders into cards, lays them out and removes them.
 * Orders are plain game entities; those made before the panel is shown are picked up on showing,
 * later ones through the game event systems, which Frames executes before advancing time. A
 * removed order leaves the card count at once, while its list item stays until the disappear clip
 * has run, so the tests compare both numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ecs/Contexts.h"
#include "framework/utils/lists/ListController.h"
#include "game/world/orders/OrderViewModel.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameEventSystems.h"
#include "generated/game/world/orders/orders.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "screens/ScreensFixture.h"
#include "screens/world/OrdersPanel.h"
#include "screens/world/UIOrderAnimation.h"
#include "ui/panels/UIPanelLayer.h"

namespace {

// The disappear clip of the card template, in frames of the fixture.
constexpr int kClipFrames = 18;

class OrdersPanelTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    events = std::make_unique<GameEventSystems>(Contexts::sharedInstance());
  }
  void TearDown() override {
    events.reset();
    Contexts::sharedInstance().Reset();
    ScreensTest::TearDown();
  }
  // The order's contents are added before the customer flag, so whatever reacts to the flag finds
  // them in place.
  GameEntity* AddOrder() {
    GameEntity* order = Contexts::sharedInstance().game().CreateEntity();
    order->AddOrder(OrderedMap<std::string, int32_t>{{"cabbage", 3}});
    order->isCustomerOrder(true);
    return order;
  }
  OrdersPanel* ShowPanel() {
    control->ShowPanel("orders_panel", nullptr);
    Settle();
    return dynamic_cast<OrdersPanel*>(control->panelLayer->Find("orders_panel"));
  }
  // Runs the events of the frame, then the frames.
  void Frames(int n) {
    // Executed once, not per frame: a change made after this waits for the next call of Frames.
    events->Execute();
    RunFrames(n);
  }
  static float ContentX(const OrdersPanel& panel) {
    return panel.content->GetComponent<ui::RectTransform>()->pivot().x;
  }

  std::unique_ptr<GameEventSystems> events;
};

TEST_F(OrdersPanelTest, FewerThanFourCardsSitCentredAndClampedFromFourTheStripScrolls) {
  AddOrder();
  AddOrder();
  AddOrder();
  OrdersPanel* panel = ShowPanel();
  ASSERT_NE(panel, nullptr);
  struct Step {
    int cards;
    float x;
    ui::MovementType movement;
  };
  const Step steps[] = {
      {3, 0.5f, ui::MovementType::Clamped}, {4, 0.0f, ui::MovementType::Elastic}, {5, 0.0f, ui::MovementType::Elastic}};
  for (const Step& step : steps) {
    // Grows the strip one order at a time through events. The loop ends on the panel's own count,
    // so it relies on each order having its card after one frame.
    while (static_cast<int>(panel->CardCount()) < step.cards) {
      AddOrder();
      Frames(1);
    }
    EXPECT_EQ(panel->listController->Length(), static_cast<size_t>(step.cards));
    // Pivot and both anchors share one x: 0.5 centres the strip, 0 pins it to the left edge.
    EXPECT_EQ(ContentX(*panel), step.x) << step.cards;
    const auto* rect = panel->content->GetComponent<ui::RectTransform>();
    EXPECT_EQ(rect->anchorMin().x, step.x);
    EXPECT_EQ(rect->anchorMax().x, step.x);
    EXPECT_EQ(panel->scrollRect->movementType, step.movement) << step.cards;
  }
}

TEST_F(OrdersPanelTest, CardsFollowTheOrdersOnceEachAndLeaveWhenTheirClipHasRun) {
  GameEntity* first = AddOrder();
  GameEntity* second = AddOrder();
  OrdersPanel* panel = ShowPanel();
  ASSERT_EQ(panel->listController->Length(), 2u);
  auto* card = panel->listController->Item(0).SceneObject()->GetComponent<OrderViewModel>();
  EXPECT_EQ(card->order(), first) << "in creation order";

  // A second added event for an order with a card adds nothing.
  panel->OnAnyCustomerOrder(second);
  EXPECT_EQ(panel->listController->Length(), 2u);

  // Removed while it still appears: the card plays its disappear clip and
  // leaves the list only when that has run.
  GameEntity* third = AddOrder();
  // Only two frames, so that the removal below meets a card that is still appearing.
  Frames(2);
  ASSERT_EQ(panel->listController->Length(), 3u);
  third->isCustomerOrder(false);
  Frames(1);
  // The order no longer counts, but its card still holds a place in the list.
  EXPECT_EQ(panel->CardCount(), 2u);
  EXPECT_EQ(panel->listController->Length(), 3u);
  // 15 frames since the removal, with the one above; the six after the check make 21, past the
  // clip's 18.
  RunFrames(kClipFrames - 4);
  EXPECT_EQ(panel->listController->Length(), 3u) << "the clip still runs";
  RunFrames(6);
  EXPECT_EQ(panel->listController->Length(), 2u);
}

TEST_F(OrdersPanelTest, HidingThePanelStopsTheCardRoutinesAndNoRemovalFollows) {
  AddOrder();
  GameEntity* leaving = AddOrder();
  OrdersPanel* panel = ShowPanel();
  leaving->isCustomerOrder(false);
  Frames(1);
  // Cards stand in creation order, so item 1 belongs to the leaving order.
  auto* animation = panel->listController->Item(1).SceneObject()->GetComponent<UIOrderAnimation>();
  ASSERT_TRUE(animation->IsAnimating());
  control->HidePanel("orders_panel");
  Settle();
  EXPECT_FALSE(animation->IsAnimating());
  EXPECT_EQ(panel->listController->Length(), 0u);
  EXPECT_EQ(panel->listener(), nullptr);

  // Shown again, it rebuilds from the orders there are; the stopped removal
  // never comes back to take a card.
  panel = ShowPanel();
  EXPECT_EQ(panel->listController->Length(), 1u);
  // Twice the clip's length, enough for a removal that had survived the hiding to show itself.
  RunFrames(kClipFrames * 2);
  EXPECT_EQ(panel->listController->Length(), 1u);
}

}  // namespace
