/*
 * Runs the warehouse helper functions against the shared meta context and checks the stored plant
 * counts and what listeners are told. Each test starts from an empty warehouse, and resetting the
 * contexts afterwards keeps stock from leaking into the next one. Listeners are called when the
 * event systems execute, not inside the add or spend call, so the listener test executes them
 * after each step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ecs/Contexts.h"
#include "game/island/warehouse/WarehouseExtensions.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaEventSystems.h"
#include "generated/game/island/warehouse/warehouse.ecs.h"

namespace {

using namespace WarehouseExtensions;

class Warehouse : public testing::Test {
 protected:
  void SetUp() override { meta().SetWarehouse({}); }
  void TearDown() override { contexts.Reset(); }
  MetaContext& meta() { return contexts.meta(); }
  int32_t Stored(const std::string& id) { return meta().warehouse().plants.at(id); }

  Contexts& contexts = Contexts::sharedInstance();
};

TEST_F(Warehouse, SpendingAllKeepsAnEmptyEntryAndOverspendingChangesNothing) {
  AddToWarehouse(meta(), "pa_a", 5);
  // Spending 5 of 5 leaves the key with 0. That makes a demand for 0 true for this plant but false
  // for one that was never stored.
  SpendFromWarehouse(meta(), "pa_a", 5);
  EXPECT_EQ(Stored("pa_a"), 0);
  EXPECT_TRUE(HasPlantsInWarehouse(meta(), "pa_a", 0));
  EXPECT_FALSE(HasPlantsInWarehouse(meta(), "pa_never", 0));

  AddToWarehouse(meta(), "pa_a", 5);
  // A spend of 6 from 5 is refused whole: it neither takes the 5 there are nor goes below zero.
  SpendFromWarehouse(meta(), "pa_a", 6);
  SpendFromWarehouse(meta(), "pa_never", 1);
  EXPECT_EQ(Stored("pa_a"), 5);
  EXPECT_FALSE(meta().warehouse().plants.contains("pa_never"));
  EXPECT_TRUE(HasPlantsInWarehouse(meta(), "pa_a", 5));
  EXPECT_FALSE(HasPlantsInWarehouse(meta(), "pa_a", 6));
}

struct Told final : IWarehouseListener {
  std::vector<int32_t> amounts;
  void OnWarehouse(MetaEntity*, const OrderedMap<std::string, int32_t>& plants) override {
    // The -1 separates a missing entry from a stored 0.
    amounts.push_back(plants.contains("pa_a") ? plants.at("pa_a") : -1);
  }
};

TEST_F(Warehouse, ListenersHearEveryCallEvenOneThatChangedNothing) {
  MetaEventSystems events(contexts);
  Told told;
  meta().warehouseEntity()->AddWarehouseListener(&told);
  AddToWarehouse(meta(), "pa_a", 5);
  events.Execute();
  // The refused spend still leads to a call, which is why 5 appears twice in the expected list.
  SpendFromWarehouse(meta(), "pa_a", 6);
  events.Execute();
  SpendFromWarehouse(meta(), "pa_a", 5);
  events.Execute();
  EXPECT_EQ(told.amounts, (std::vector<int32_t>{5, 5, 0}));
}

}  // namespace
