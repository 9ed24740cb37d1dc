/*
 * Checks that a warehouse change reaches an order card and its requirement rows without a heap
 * allocation. The listeners are set up and the event system is run once beforehand; only then does
 * the counter start, so it sees the steady state alone. What the card and rows report is stored
 * during the counted loop and compared after the count has been read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/island/warehouse/WarehouseExtensions.h"
#include "game/world/orders/OrderRequirementViewModel.h"
#include "game/world/orders/OrderViewModel.h"
#include "generated/MetaEventSystems.h"
#include "platform/engine/GameObject.h"
#include "support/AllocationCounting.h"
#include "support/ReplaceGlobalAllocation.h"
#include "tests/game/world/orders/OrderFixture.h"

namespace {

using orders_testing::OrderTest;
using orders_testing::Requirements;

class OrderAllocationTest : public OrderTest {
 protected:
  void TearDown() override {
    // The event systems hold on to the contexts, so they are released before the base resets them.
    events.reset();
    OrderTest::TearDown();
  }
  std::unique_ptr<MetaEventSystems> events = std::make_unique<MetaEventSystems>(contexts);
};

// The card and its rows hear every warehouse change: while the player waits,
// workers and pets fill the store, so each change is read in place.
TEST_F(OrderAllocationTest, AWarehouseChangeUpdatesTheCardAndItsRowsWithoutAllocating) {
  SetHeroStat(HeroStatTypes::ORDER_REQ_REDUCE, 0.5);
  // A stored 0 has no row and asks for nothing; the others are halved.
  GameEntity* order = MakeOrder(Requirements{{"pa_a", 4}, {"pa_c", 0}, {"pa_b", 6}});
  // Both ids get an entry now, so the counted additions change existing values and need not
  // insert.
  Stock(Requirements{{"pa_a", 0}, {"pa_b", 0}});
  auto* card = engine::GameObject::Create("Card")->AddComponent<OrderViewModel>();
  card->Initialize(order);
  auto* rowA = engine::GameObject::Create("RowA")->AddComponent<OrderRequirementViewModel>();
  rowA->Initialize(order, "pa_a");
  auto* rowB = engine::GameObject::Create("RowB")->AddComponent<OrderRequirementViewModel>();
  rowB->Initialize(order, "pa_b");
  ASSERT_EQ(card->Requirements().size(), 2u);
  EXPECT_EQ(rowA->requiredAmount(), 2);
  EXPECT_EQ(rowB->requiredAmount(), 3);
  WarehouseExtensions::AddToWarehouse(meta(), "pa_b", 0);
  events->Execute();  // warms the event system's own lists

  struct Seen {
    bool card;
    int32_t a;
    int32_t b;
    bool rowB;
  };
  std::vector<Seen> seen;
  // Room for all four results, so push_back cannot allocate while the counter runs.
  seen.reserve(4);
  const AllocationCounter counter;
  for (const char* id : {"pa_a", "pa_a", "pa_b", "pa_b"}) {
    // Comparing through a string_view builds no string. The store goes 1, 2 for pa_a and then 2, 4
    // for pa_b, against needs of 2 and 3, so the card is ready only after the last step.
    WarehouseExtensions::AddToWarehouse(meta(), id, id == std::string_view("pa_a") ? 1 : 2);
    events->Execute();
    seen.push_back({card->CanComplete(), rowA->currentAmount(), rowB->currentAmount(), rowB->CanComplete()});
  }
  EXPECT_EQ(counter.allocations(), 0) << "the largest took " << counter.largest() << " bytes";
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_FALSE(seen[0].card);
  EXPECT_EQ(seen[0].a, 1);
  EXPECT_FALSE(seen[1].card) << "pa_a is covered, pa_b is not";
  EXPECT_EQ(seen[1].a, 2);
  EXPECT_FALSE(seen[2].rowB);
  EXPECT_EQ(seen[2].b, 2);
  EXPECT_TRUE(seen[3].card) << "both halved amounts are in store, the stored 0 asks nothing";
  EXPECT_EQ(seen[3].b, 4);
  EXPECT_TRUE(seen[3].rowB);

  card->Destroy();
  rowA->Destroy();
  rowB->Destroy();
}

}  // namespace
