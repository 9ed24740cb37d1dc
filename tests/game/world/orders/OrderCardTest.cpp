/*
 * Checks what the player can do on an order card: skip a blocker for diamonds, complete by swipe,
 * read a requirement row, or be led to the producer of a missing product. The card does not finish
 * an order itself; it adds a CompleteOrder component, and no system runs here to act on it, so
 * tests look for that component. Popups open without a scene and are recorded by UIViews, which
 * tests read through Shown. That record outlives a test and is cleared around each one.
 */
#include <gtest/gtest.h>

#include "core/config/ConfigManager.h"
#include "game/island/production/ProducerPopupProperties.h"
#include "game/island/warehouse/WarehouseExtensions.h"
#include "game/shop/shop/ShopConfirmationPopupProperties.h"
#include "game/shop/shop/ShopPopupProperties.h"
#include "game/world/orders/OrderRequirementViewModel.h"
#include "game/world/orders/OrderViewModel.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/island/production/production.ecs.h"
#include "generated/game/world/orders/orders.ecs.h"
#include "platform/engine/GameObject.h"
#include "tests/game/world/orders/OrderFixture.h"
#include "ui/registry/UIViews.h"
#include "ui/utils/UIHelper.h"

namespace {

using orders_testing::OrderTest;
using orders_testing::Requirements;

class OrderCardTest : public OrderTest {
 protected:
  void SetUp() override {
    OrderTest::SetUp();
    // The base fixture makes only gold, shells and xp, and the skip is paid in diamonds.
    testing_support::MakeCurrency(contexts, "diamond", 0);
    card = engine::GameObject::Create("Card")->AddComponent<OrderViewModel>();
    UIViews::Popup::Shop.ClearShown();
    UIViews::Popup::ShopConfirmation.ClearShown();
  }
  // The card's popups open without a UI scene, so they stay open until forgotten.
  void TearDown() override {
    UIViews::Popup::Shop.ClearShown();
    UIViews::Popup::ShopConfirmation.ClearShown();
    UIViews::Popup::Producer.ClearShown();
    UIViews::Popup::Production.ClearShown();
    OrderTest::TearDown();
  }
  // An order of the kind that closes a level. With last set it is the one that offers the skip;
  // without it the card treats the order as a normal one.
  GameEntity* Blocker(bool last) {
    GameEntity* order = game().CreateEntity();
    order->AddOrder(Requirements{{"pa_a", 3}});
    order->isCustomerOrder(true);
    order->AddBlockerOrder(last);
    return order;
  }
  OrderViewModel* card = nullptr;
};

TEST_F(OrderCardTest, TheLastBlockerOffersItsSkipAtTheScriptsPrice) {
  struct Case {
    double cost;
    bool last;
    bool canSkip;
    OrderViewModel::OrderType type;
  };
  // A skip needs both a price above 0 and the last blocker. At a price of 0 the card keeps its
  // blocker look but offers no skip.
  const Case cases[] = {
      {0, true, false, OrderViewModel::OrderType::Blocker},
      {50, true, true, OrderViewModel::OrderType::Blocker},
      {50, false, false, OrderViewModel::OrderType::Normal},
  };
  for (const Case& c : cases) {
    Row().blockerSkipCost = c.cost;
    card->Initialize(Blocker(c.last));
    EXPECT_EQ(card->CanSkip(), c.canSkip) << c.cost;
    EXPECT_EQ(card->Type(), c.type) << c.cost;
    if (c.canSkip) {
      EXPECT_EQ(card->SkipCost(), UIHelper::FormatCurrency("diamond", 50));
    }
    // The card is let go between cases so that it can take the next order.
    card->Destroy();
  }
}

TEST_F(OrderCardTest, SkippingWithoutDiamondsOpensTheDiamondShopAndChangesNothing) {
  Row().blockerSkipCost = 50;
  // One diamond short of the price, which is the nearest balance that must fail.
  CurrencyExtensions::SetCurrency(meta(), "diamond", 49);
  GameEntity* order = Blocker(true);
  card->Initialize(order);
  card->SkipOrder();
  ASSERT_EQ(UIViews::Popup::Shop.Shown().size(), 1u);
  EXPECT_EQ(UIViews::Popup::Shop.Shown().front().source, "skip_order");
  EXPECT_FALSE(order->hasCompleteOrder());
  EXPECT_EQ(CurrencyExtensions::GetCurrency(meta(), "diamond"), 49);
}

TEST_F(OrderCardTest, TheConfirmedSkipChecksTheDiamondsAgainAndSpendsThemFirst) {
  Row().blockerSkipCost = 50;
  CurrencyExtensions::SetCurrency(meta(), "diamond", 60);
  GameEntity* order = Blocker(true);
  card->Initialize(order);
  card->SkipOrder();
  ASSERT_EQ(UIViews::Popup::ShopConfirmation.Shown().size(), 1u);
  // A copy of the callback the popup would run on confirmation. Holding it lets the balance change
  // between opening the popup and confirming.
  const auto purchase = UIViews::Popup::ShopConfirmation.Shown().front().purchase;
  EXPECT_EQ(UIViews::Popup::ShopConfirmation.Shown().front().costAmount, 50);

  CurrencyExtensions::SetCurrency(meta(), "diamond", 10);  // spent elsewhere meanwhile
  // SkipOrder saw 60 diamonds, but the callback looks again, finds 10 and does nothing.
  purchase();
  EXPECT_FALSE(order->hasCompleteOrder());
  EXPECT_EQ(CurrencyExtensions::GetCurrency(meta(), "diamond"), 10);

  CurrencyExtensions::SetCurrency(meta(), "diamond", 60);
  purchase();
  // A double tap: the first call took 50 of the 60 and added the request, so this one must change
  // neither.
  purchase();
  ASSERT_TRUE(order->hasCompleteOrder());
  EXPECT_TRUE(order->completeOrder().skip);
  EXPECT_EQ(CurrencyExtensions::GetCurrency(meta(), "diamond"), 10) << "paid once";
}

TEST_F(OrderCardTest, ASwipeCompletesAReadyCardOnlyOnceMultiOrderIsUnlocked) {
  GameEntity* order = game().CreateEntity();
  order->AddOrder(Requirements{{"pa_a", 2}});
  order->isCustomerOrder(true);
  WarehouseExtensions::AddToWarehouse(meta(), "pa_a", 2);
  card->Initialize(order);
  ASSERT_TRUE(card->CanComplete());
  // The card is ready from the start, so the first swipe fails for want of the unlock alone. The
  // second adds the request as a plain completion, with skip false, so the plants will be spent.
  ui::PointerEventData finger;
  card->OnPointerEnter(finger);
  EXPECT_FALSE(order->hasCompleteOrder());
  meta().isMultiOrderUnlocked(true);
  card->OnPointerEnter(finger);
  ASSERT_TRUE(order->hasCompleteOrder());
  EXPECT_FALSE(order->completeOrder().skip);
}

TEST_F(OrderCardTest, AnAllMaterialsRowHasNoPictureAndCountsEveryPlant) {
  GameEntity* order = game().CreateEntity();
  order->AddOrder(Requirements{{"all_materials", 5}});
  // Two plants of each kind make 4, and the seven breads are left out, so the row stays one short
  // of 5.
  WarehouseExtensions::AddToWarehouse(meta(), "pa_a", 2);
  WarehouseExtensions::AddToWarehouse(meta(), "pa_b", 2);
  WarehouseExtensions::AddToWarehouse(meta(), "df_product_bread", 7);
  auto* row = engine::GameObject::Create("Row")->AddComponent<OrderRequirementViewModel>();
  row->Initialize(order, "all_materials");
  EXPECT_FALSE(row->HasSprite());
  EXPECT_EQ(row->Sprite(), nullptr);
  EXPECT_EQ(row->currentAmount(), 4) << "products are no plants";
  EXPECT_EQ(row->requiredAmount(), 5);
  EXPECT_FALSE(row->CanComplete());
  EXPECT_EQ(row->CurrentAmount() + "/" + row->RequiredAmount(), "4/5");
  // More in store than the order asks: the row shows it done, not the surplus.
  WarehouseExtensions::AddToWarehouse(meta(), "pa_a", 220);
  // No event system runs in this fixture, so the listener is called by hand. It is passed an empty
  // value and still reports 224, which shows that the row reads the warehouse itself.
  row->OnWarehouse(nullptr, {});
  EXPECT_EQ(row->currentAmount(), 224);
  // Only the shown text is capped at the required amount; currentAmount keeps the true 224.
  EXPECT_EQ(row->CurrentAmount() + "/" + row->RequiredAmount(), "5/5");
  row->Destroy();
  EXPECT_EQ(row->ObjectId(), "");
}

TEST_F(OrderCardTest, AProductCardLeadsToTheProducerOfTheMissingProductTheTouchPoints) {
  ConfigManager::LoadJsonData(R"json({
    "mill": {"ProducerConfig": {"products": ["flour"]}},
    "press": {"ProducerConfig": {"products": ["juice"]}}})json");
  // The unique id of a building matches its config id, which is how a product leads to its
  // producer. The press is established, the mill is not.
  meta().CreateEntity()->AddUniqueId("mill");
  MetaEntity* press = meta().CreateEntity();
  press->AddUniqueId("press");
  press->isEstablished(true);
  GameEntity* order = game().CreateEntity();
  // The warehouse is empty, so both products are missing, juice first and flour second.
  order->AddOrder(Requirements{{"juice", 2}, {"flour", 1}});
  order->isCustomerOrder(true);
  order->isProductOrder(true);
  card->Initialize(order);

  // SetUp does not clear these two, and the counts below are exact.
  UIViews::Popup::Producer.ClearShown();
  UIViews::Popup::Production.ClearShown();
  card->CompleteOrder(1.5f);  // high on the card: the first missing product
  ASSERT_EQ(UIViews::Popup::Producer.Shown().size(), 1u);
  EXPECT_EQ(UIViews::Popup::Producer.Shown().front().configId, "press");
  card->CompleteOrder(1.0f);  // not above 1 unit: the second, whose mill is not built
  // The Producer count stays at 1 from the first touch; the unbuilt mill opens the Production
  // popup instead.
  EXPECT_EQ(UIViews::Popup::Producer.Shown().size(), 1u);
  EXPECT_EQ(UIViews::Popup::Production.Shown().size(), 1u);
  EXPECT_FALSE(order->hasCompleteOrder());
  card->Destroy();
}

}  // namespace
