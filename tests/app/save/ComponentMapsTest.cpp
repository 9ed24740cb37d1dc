#include <gtest/gtest.h>

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "ecs/Contexts.h"
#include "framework/utils/Json.h"
#include "ecs/support/JsonCodec.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaComponentsLookup.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/game/core/config/config.ecs.h"
#include "generated/game/core/currencies/currencies.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "generated/game/island/warehouse/warehouse.ecs.h"
#include "generated/screens/energy/energy.ecs.h"
#include "platform/entities/Group.h"
#include "save/ComponentMaps.h"
#include "save/SavedComponentLists.h"

namespace {

class ComponentMaps : public ::testing::Test {
 protected:
  Contexts contexts;
  MetaContext& meta = contexts.meta();
};

struct NoOp final : ICurrencyListener {
  void OnCurrency(MetaEntity*, double) override {}
};

TEST_F(ComponentMaps, ACurrencyRecordWritesItsWhitelistAndReadsBack) {
  NoOp listener;
  MetaEntity* energy = meta.CreateEntity();
  energy->AddUniqueId("energy");
  energy->AddCurrency(12);
  energy->AddCurrencyRecharge(3.5f);
  energy->AddCurrencyAdded(2);  // of this frame only
  energy->AddEnergyAdChance(std::nullopt, 4);
  energy->isExtraRechargeLimit(true);
  energy->AddCurrencyListener(&listener);

  const Json map = WriteComponentMap(*energy, SavedComponentsOf(SavedRecord::Player, "currencies"));
  EXPECT_EQ(map.dump(), R"({"Currency":{"amount":12.0},"CurrencyRecharge":{"current":3.5},"UniqueId":{"id":"energy"},)"
                        R"("EnergyAdChance":{"resetDate":null,"adChances":4},"ExtraRechargeLimit":{}})");

  energy->Destroy();
  MetaEntity* back = ReadComponentMap(meta, map);
  EXPECT_EQ(ContextsExtensions::GetEntityWithUniqueId(meta, "energy"), back);
  EXPECT_EQ(back->currency().amount, 12);
  EXPECT_FLOAT_EQ(back->currencyRecharge().current, 3.5f);
  EXPECT_FALSE(back->energyAdChance().resetDate.has_value());
  EXPECT_TRUE(back->isExtraRechargeLimit());
  EXPECT_FALSE(back->hasCurrencyAdded());
  EXPECT_FALSE(back->hasCurrencyListener());
}

TEST_F(ComponentMaps, KeysAreExactComponentNames) {
  const Json map = Json::parse(R"({"warehouse": {"plants": {"a": 1}}, "NoLongerAComponent": {},
                                   "CurrencyListener": {"value": []}, "Warehouse": {"plants": {"wheat": 3}}})");
  MetaEntity* entity = ReadComponentMap(meta, map);
  EXPECT_EQ(entity->GetComponentIndices(), std::vector<int>{MetaComponentsLookup::Warehouse});
  EXPECT_EQ(entity->warehouse().plants.at("wheat"), 3);
  EXPECT_EQ(MetaComponentsLookup::Warehouse, 323);
}

TEST_F(ComponentMaps, MissingFieldsTakeTheirDefaultsEvenInARecycledInstance) {
  MetaEntity* old = meta.CreateEntity();
  old->AddInGameEvent(9, DateTime());
  old->Destroy();  // its instance waits in the pool with 9 in it
  MetaEntity* read = ReadComponentMap(meta, Json::parse(R"({"InGameEvent": {}})"));
  EXPECT_EQ(read->inGameEvent().enterAmount, 0);
  EXPECT_FALSE(read->inGameEvent().entryRefreshDate.has_value());
}

TEST_F(ComponentMaps, ABadValueNamesItsComponentAndLeavesNoEntity) {
  const Json map = Json::parse(R"({"UniqueId": {"id": "gold"}, "Currency": {"amount": "lots"}})");
  try {
    ReadComponentMap(meta, map);
    FAIL() << "no failure";
  } catch (const JsonReadError& e) {
    EXPECT_NE(std::string(e.what()).find("Currency: amount"), std::string::npos) << e.what();
  }
  EXPECT_EQ(meta.count(), 0u);
  EXPECT_EQ(ContextsExtensions::GetEntityWithUniqueId(meta, "gold"), nullptr);

  // A key the index already holds is refused the same way.
  meta.CreateEntity()->AddUniqueId("gold");
  EXPECT_THROW(ReadComponentMap(meta, Json::parse(R"({"Currency": {"amount": 1}, "UniqueId": {"id": "gold"}})")),
               std::exception);
  EXPECT_EQ(meta.count(), 1u);
  EXPECT_EQ(meta.GetGroup(MetaMatcher::Currency()).count(), 0u);
}

}  // namespace
