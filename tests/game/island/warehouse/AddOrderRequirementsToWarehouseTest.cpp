/*
 * Checks which materials a script function grants for a number of orders and where it puts them.
 * GetContent works the grant out from blockers, open orders and made-up orders; running the script
 * also reports the grant in the function data and, outside a sandbox, stores it in the warehouse.
 * The content tests call GetContent directly, and the last test goes through the parsed script.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/rewards/RewardHelper.h"
#include "framework/script/FunctionData.h"
#include "framework/script/VelkScript.h"
#include "game/island/warehouse/AddOrderRequirementsToWarehouseVSF.h"
#include "game/world/orders/OrderFixture.h"

namespace {

using orders_testing::Requirements;
using Grant = AddOrderRequirementsToWarehouseVSF::Grant;

class AddOrderRequirements : public orders_testing::OrderTest {
 protected:
  void SetUp() override {
    OrderTest::SetUp();
    // Registered by name, since Run() reaches the function only through script text that uses this
    // name.
    VelkScript::Registry().AddFunction<AddOrderRequirementsToWarehouseVSF>("AddOrderRequirementsToWarehouse");
  }
  ScriptValue Run(int32_t count, FunctionData* data) {
    auto script =
        VelkScript::ParseFunction("#AddOrderRequirementsToWarehouse(\"orderCount\":" + std::to_string(count) + ")");
    return script->Execute(data);
  }
};

TEST_F(AddOrderRequirements, TheLastBlockersAllMaterialsBecomeDistinctPlants) {
  struct Case {
    int unlocked;
    size_t kinds;
    int32_t each;
  };
  for (const Case& c : std::vector<Case>{{12, 10, 2}, {3, 3, 8}}) {
    Prepare();
    MakePlants(c.unlocked);
    MakeOrder({{"all_materials", 250}})->AddBlockerOrder(true);
    // A tenth of the 250 is spread, so 25 / 10 = 2.5 gives 2 each, and 25 / 3 = 8.33 gives 8 each.
    const Grant grant = AddOrderRequirementsToWarehouseVSF::GetContent(1);
    std::set<std::string> kinds;
    for (const auto& [id, amount] : grant) {
      kinds.insert(id);
      EXPECT_EQ(amount, c.each) << id;
    }
    EXPECT_EQ(grant.size(), c.kinds) << c.unlocked;
    EXPECT_EQ(kinds.size(), c.kinds) << c.unlocked;
  }
}

TEST_F(AddOrderRequirements, OpenOrdersComeWholeThenMadeUpOrdersFillTheCount) {
  MakePlants(6);
  Row().orderMinReq = 10;
  Row().orderMaxReq = 20;
  Stock({{"pa_b", 9}, {"pa_a", 1}});
  MakeOrder({{"pa_a", 4}});
  MakeOrder({{"pa_b", 9}});  // covered: grants nothing
  const Grant grant = AddOrderRequirementsToWarehouseVSF::GetContent(3);
  // One entry from the open order, then two made-up orders of two plants each. The covered order
  // does not use up one of the three.
  ASSERT_EQ(grant.size(), 5u);
  // The full 4, although one pa_a is already in stock.
  EXPECT_EQ(grant[0], (std::pair<std::string, double>{"pa_a", 4}));
  std::set<std::string> madeUp;
  for (size_t i = 1; i < grant.size(); ++i) {
    madeUp.insert(grant[i].first);
    EXPECT_EQ(grant[i].second, 12);  // trunc(0.75 x 10 + 0.25 x 20)
  }
  EXPECT_EQ(madeUp.size(), 4u);
}

TEST_F(AddOrderRequirements, TheGrantStopsWhenThePlantsRunOutOrTheWorldHasNoOrders) {
  MakePlants(3);
  EXPECT_EQ(AddOrderRequirementsToWarehouseVSF::GetContent(3).size(), 3u);  // two, then one
  game().ReplaceWorld("w_poor");
  EXPECT_TRUE(AddOrderRequirementsToWarehouseVSF::GetContent(3).empty());
}

TEST_F(AddOrderRequirements, ASandboxReportsTheSameGrantAndLeavesTheWarehouse) {
  MakePlants(1);
  for (bool sandbox : {true, false}) {
    // Empties the warehouse, as stored materials could cover the order and leave nothing to grant.
    Stock({});
    MakeOrder({{"pa_a", 3}, {"df_product_bread", 2}});
    FunctionData data;
    data.isSandbox = sandbox;
    // Earlier results are already in the data, so the checks can tell adding from overwriting: 2 +
    // 1 orders make 3, and 1 + 3 of pa_a make 4.
    data.returnData.Set(RewardKeys::kOrderCount, ScriptValue(int32_t{2}));
    data.GetReturnData<OrderedMap<std::string, double>>(RewardKeys::kMaterials)["pa_a"] = 1;
    const ScriptValue result = Run(1, &data);

    const auto& totals = *result.As<std::shared_ptr<OrderedMap<std::string, double>>>();
    // The returned value holds this run's grant alone, without the one pa_a entered beforehand.
    EXPECT_EQ(totals, (OrderedMap<std::string, double>{{"pa_a", 3}, {"df_product_bread", 2}}));
    const auto& materials = data.GetReturnData<OrderedMap<std::string, double>>(RewardKeys::kMaterials);
    EXPECT_EQ(materials, (OrderedMap<std::string, double>{{"pa_a", 4}, {"df_product_bread", 2}})) << sandbox;
    EXPECT_EQ(data.GetReturnData<int32_t>(RewardKeys::kOrderCount), 3) << sandbox;
    const Requirements stored = sandbox ? Requirements{} : Requirements{{"pa_a", 3}, {"df_product_bread", 2}};
    EXPECT_EQ(meta().warehouse().plants, stored) << sandbox;
    // Orders left open would count again in the next pass.
    for (GameEntity* order : OpenOrders()) order->Destroy();
  }
  // The pass outside the sandbox stored 3 pa_a, which would cover the order for 2 below.
  Stock({});
  FunctionData* none = nullptr;
  MakeOrder({{"pa_a", 2}});
  // Without function data there is nowhere to report to, but the grant still reaches the
  // warehouse.
  Run(1, none);
  EXPECT_EQ(Stored("pa_a"), 2);
}

}  // namespace
