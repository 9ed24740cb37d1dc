/*
 * Checks the order card: the kind it derives from the order entity, and how its readiness follows
 * the warehouse stock. A stock change reaches the card through a warehouse listener that the event
 * systems serve, so a test changes the stock, runs those systems and only then reads the card.
 * Completion travels the other way, as a component the card puts on the order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ecs/Contexts.h"
#include "game/island/warehouse/WarehouseExtensions.h"
#include "game/world/orders/OrderViewModel.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaEventSystems.h"
#include "generated/game/world/orders/orders.ecs.h"
#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"

namespace {

class OrderViewModelTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The warehouse starts with no stock but already exists, so warehouseEntity() can be asked for
    // its listener later.
    contexts.meta().SetWarehouse({});
    card = engine::GameObject::Create("Card")->AddComponent<OrderViewModel>();
  }
  void TearDown() override {
    // The event systems were built on the contexts, so they are released before the contexts are
    // reset.
    events.reset();
    contexts.Reset();
    EngineTest::TearDown();
  }
  GameEntity* Order(OrderedMap<std::string, int32_t> requirements) {
    GameEntity* order = contexts.game().CreateEntity();
    order->AddOrder(std::move(requirements));
    order->isCustomerOrder(true);
    return order;
  }

  Contexts& contexts = Contexts::sharedInstance();
  std::unique_ptr<MetaEventSystems> events = std::make_unique<MetaEventSystems>(contexts);
  OrderViewModel* card = nullptr;
};

TEST_F(OrderViewModelTest, TheTypeFollowsTheOrdersKind) {
  struct Case {
    const char* name;
    void (*mark)(GameEntity&);
    OrderViewModel::OrderType type;
  };
  const Case cases[] = {
      {"plain", [](GameEntity&) {}, OrderViewModel::OrderType::Normal},
      {"rich trader", [](GameEntity& e) { e.isRichTrader(true); }, OrderViewModel::OrderType::Rich},
      {"product", [](GameEntity& e) { e.isProductOrder(true); }, OrderViewModel::OrderType::Product},
      {"last blocker", [](GameEntity& e) { e.AddBlockerOrder(true); }, OrderViewModel::OrderType::Blocker},
      {"open beside the blocker", [](GameEntity& e) { e.AddBlockerOrder(false); }, OrderViewModel::OrderType::Normal},
  };
  // One card serves all the cases, so each must bind and unbind cleanly for the next order to be
  // read afresh.
  for (const Case& c : cases) {
    GameEntity* order = Order({{"cabbage", 1}});
    c.mark(*order);
    card->Initialize(order);
    EXPECT_EQ(card->Type(), c.type) << c.name;
    card->Destroy();
  }
}

TEST_F(OrderViewModelTest, CanCompleteFollowsTheWarehouseAndATapAsksForTheCompletionOnce) {
  // Plum asks for 0, so only the cabbage gets a row and only its 3 units decide readiness.
  GameEntity* order = Order({{"cabbage", 3}, {"plum", 0}});
  card->Initialize(order);
  ASSERT_EQ(card->Requirements().size(), 1u) << "a requirement below 1 has no row";
  EXPECT_FALSE(card->CanComplete());
  card->CompleteOrder();
  EXPECT_FALSE(order->hasCompleteOrder()) << "not ready: nothing to ask for";

  WarehouseExtensions::AddToWarehouse(contexts.meta(), "cabbage", 3);
  events->Execute();
  EXPECT_TRUE(card->CanComplete());
  ASSERT_EQ(card->RequirementItems().size(), 1u);
  EXPECT_EQ(card->RequirementItems()[0]->id, "cabbage");
  card->CompleteOrder();
  card->CompleteOrder();  // the second tap of the same frame
  ASSERT_TRUE(order->hasCompleteOrder());
  EXPECT_FALSE(order->completeOrder().skip);

  // Once destroyed the card no longer listens.
  card->Destroy();
  EXPECT_FALSE(contexts.meta().warehouseEntity()->hasWarehouseListener());
  // With the order gone too, a late tap must return without touching the entity it was bound to.
  order->Destroy();
  card->CompleteOrder();
}

}  // namespace
