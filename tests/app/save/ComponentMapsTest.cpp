/*
 * These tests turn entities into JSON maps keyed by component name with ToComponentMap and
 * ToComponentMapList, and read such maps back with DeserializeEntity and DeserializeGroup. Many
 * compare the dumped text exactly, so key order and number format count as part of the result. The
 * others feed hand-written JSON to the reader and look at the entity it makes, or at what a failed
 * read leaves in the context. Entities, groups and the unique id index live in the fixture's
 * contexts, so an id still in use by one entity affects later reads in the same test.
 */
#include <gtest/gtest.h>

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "ecs/Contexts.h"
#include "ecs/support/JsonCodec.h"
#include "framework/utils/Json.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaComponentsLookup.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/input/input.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "generated/game/island/warehouse/warehouse.ecs.h"
#include "generated/screens/energy/energy.ecs.h"
#include "platform/entities/Group.h"
#include "save/ComponentMaps.h"
#include "save/SavedComponentLists.h"

namespace {

// The test framework builds a new fixture for every test, so each one starts with empty contexts.
// The exact entity counts checked below rely on that.
class ComponentMaps : public ::testing::Test {
 protected:
  Contexts contexts;
  // A reference into contexts, so it must stay declared after it: members are initialised in
  // declaration order.
  MetaContext& meta = contexts.meta();
};

// Gives the listener component a real object to point to. The test that uses it never expects a
// call.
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

  // The entity also carries CurrencyAdded and CurrencyListener. The list for "currencies" names
  // neither, so both must be missing from the text below.
  const Json map = ToComponentMap(*energy, SavedComponentsOf(SavedRecord::Player, "currencies"));
  // The amount is a double, so 12 prints as 12.0. An empty optional date is written as null, not
  // left out, and a flag component becomes an empty object.
  EXPECT_EQ(map.dump(), R"({"Currency":{"amount":12.0},"CurrencyRecharge":{"current":3.5},)"
                        R"("EnergyAdChance":{"resetDate":null,"adChances":4},"ExtraRechargeLimit":{},)"
                        R"("UniqueId":{"id":"energy"}})");

  // The first entity has to go before the read, because the index refuses a second holder of
  // "energy".
  energy->Destroy();
  MetaEntity* back = DeserializeEntity<MetaEntity>(meta, map);
  EXPECT_EQ(ContextsExtensions::GetEntityWithUniqueId(meta, "energy"), back);
  EXPECT_EQ(back->currency().amount, 12);
  EXPECT_FLOAT_EQ(back->currencyRecharge().current, 3.5f);
  EXPECT_FALSE(back->energyAdChance().resetDate.has_value());
  EXPECT_TRUE(back->isExtraRechargeLimit());
  EXPECT_FALSE(back->hasCurrencyAdded());
  EXPECT_FALSE(back->hasCurrencyListener());
}

TEST_F(ComponentMaps, KeysAreExactComponentNames) {
  // Only the last of the four keys is taken: the first differs in case, the second names no
  // component, and CurrencyListener is a component but is not read from a record. The refused keys
  // are skipped without an error.
  const Json map = Json::parse(R"({"warehouse": {"plants": {"a": 1}}, "NoLongerAComponent": {},
                                   "CurrencyListener": {"value": []}, "Warehouse": {"plants": {"wheat": 3}}})");
  MetaEntity* entity = DeserializeEntity<MetaEntity>(meta, map);
  EXPECT_EQ(entity->GetComponentIndices(), std::vector<int>{MetaComponentsLookup::Warehouse});
  EXPECT_EQ(entity->warehouse().plants.at("wheat"), 3);
  // Pins the slot number itself, so a shift in the component numbering fails here.
  EXPECT_EQ(MetaComponentsLookup::Warehouse, 324);
}

TEST_F(ComponentMaps, MissingFieldsTakeTheirDefaultsEvenInARecycledInstance) {
  MetaEntity* old = meta.CreateEntity();
  old->AddInGameEvent(9, DateTime());
  old->Destroy();  // its instance waits in the pool with 9 in it
  // The component is present but both its fields are missing. A reader that wrote only the fields
  // it found would let the old 9 show through.
  MetaEntity* read = DeserializeEntity<MetaEntity>(meta, Json::parse(R"({"InGameEvent": {}})"));
  EXPECT_EQ(read->inGameEvent().enterAmount, 0);
  EXPECT_FALSE(read->inGameEvent().entryRefreshDate.has_value());
}

TEST_F(ComponentMaps, ABadValueNamesItsComponentAndLeavesNoEntity) {
  // The UniqueId half is valid by itself, so the checks after the catch show that a failed read
  // keeps nothing: no entity, and no "gold" in the index.
  const Json map = Json::parse(R"({"UniqueId": {"id": "gold"}, "Currency": {"amount": "lots"}})");
  try {
    DeserializeEntity<MetaEntity>(meta, map);
    FAIL() << "no failure";
  } catch (const JsonReadError& e) {
    EXPECT_NE(std::string(e.what()).find("Currency: amount"), std::string::npos) << e.what();
  }
  EXPECT_EQ(meta.count(), 0u);
  EXPECT_EQ(ContextsExtensions::GetEntityWithUniqueId(meta, "gold"), nullptr);

  // A key the index already holds is refused the same way.
  meta.CreateEntity()->AddUniqueId("gold");
  // This JSON is well formed and the failure comes from the duplicate id, so the test asks only
  // for some std::exception. The count stays at 1, the earlier holder of "gold", and the empty
  // Currency group shows that the failed entity's currency went with it.
  EXPECT_THROW(
      DeserializeEntity<MetaEntity>(meta, Json::parse(R"({"Currency": {"amount": 1}, "UniqueId": {"id": "gold"}})")),
      std::exception);
  EXPECT_EQ(meta.count(), 1u);
  EXPECT_EQ(meta.GetGroup(MetaMatcher::Currency()).count(), 0u);
}

TEST_F(ComponentMaps, KeysFollowSlotOrderWithOrWithoutAFilter) {
  MetaEntity* gold = meta.CreateEntity();
  gold->AddUniqueId("gold");
  gold->AddCurrency(5);
  const std::string_view reversed[] = {"UniqueId", "Currency"};
  const std::string_view none[] = {"Warehouse"};
  struct Case {
    std::span<const std::string_view> only;
    const char* expected;
  };
  // An empty filter means no filter, while one that matches nothing the entity has gives an empty
  // object. The reversed filter shows that its own order does not reach the output.
  const Case cases[] = {
      {{}, R"({"Currency":{"amount":5.0},"UniqueId":{"id":"gold"}})"},
      {reversed, R"({"Currency":{"amount":5.0},"UniqueId":{"id":"gold"}})"},
      {none, "{}"},
  };
  for (const Case& c : cases) EXPECT_EQ(ToComponentMap(*gold, c.only).dump(), c.expected);

  // A later replacement leaves a map already taken alone.
  const Json before = ToComponentMap(*gold);
  gold->ReplaceCurrency(9);
  EXPECT_EQ(before["Currency"]["amount"], 5.0);
}

TEST_F(ComponentMaps, AListFollowsCreationOrderAndLeavesOutEmptyMaps) {
  std::vector<MetaEntity*> made;
  for (const char* id : {"c", "a", "b"}) {
    made.push_back(meta.CreateEntity());
    made.back()->AddUniqueId(id);
  }
  made[1]->AddCurrency(1);
  made[0]->AddCurrency(2);
  // Without a UniqueId this entity stays outside the group read at the end of the test.
  meta.CreateEntity()->AddWarehouse(OrderedMap<std::string, int32_t>{});
  const std::string_view only[] = {"Currency", "UniqueId"};
  // Passed in as b, a, c, yet the list comes out in the order the entities were made: c, a, b.
  const Json list = ToComponentMapList<MetaEntity>(std::vector<const MetaEntity*>{made[2], made[1], made[0]}, only);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0]["UniqueId"]["id"], "c");
  EXPECT_EQ(list[2]["UniqueId"]["id"], "b");
  const std::string_view currencyOnly[] = {"Currency"};
  // The group holds c with 2, a with 1 and b with no currency. The map of b would be empty under
  // this filter, so two maps remain, not three.
  EXPECT_EQ(ToComponentMapList<MetaEntity>(meta.GetGroup(MetaMatcher::UniqueId()), currencyOnly).dump(),
            R"([{"Currency":{"amount":2.0}},{"Currency":{"amount":1.0}}])");
}

TEST_F(ComponentMaps, AValueStoredAsJsonTextReadsLikeTheObject) {
  // The component's value is a string that itself holds JSON. It is read as the object inside, and
  // written again as a plain object.
  MetaEntity* fromText = DeserializeEntity<MetaEntity>(meta, Json::parse(R"({"UniqueId": "{\"id\":\"gold\"}"})"));
  MetaEntity* fromObject = DeserializeEntity<MetaEntity>(meta, Json::parse(R"({"Currency": {"amount": 3}})"));
  EXPECT_EQ(fromText->uniqueId().id, "gold");
  EXPECT_EQ(ToComponentMap(*fromText).dump(), R"({"UniqueId":{"id":"gold"}})");
  EXPECT_EQ(fromObject->currency().amount, 3);
  // Text that does not parse fails with the same error type as a bad field value.
  EXPECT_THROW(DeserializeEntity<MetaEntity>(meta, Json::parse(R"({"Currency": "{not json"})")), JsonReadError);
}

TEST_F(ComponentMaps, OperationsServeEveryContext) {
  // The same name is looked up per entity type: Blocked has a slot in the game context and none in
  // the meta context, where the answer is -1.
  EXPECT_EQ(GetComponentIndex<MetaEntity>("Blocked"), -1);
  EXPECT_GE(GetComponentIndex<GameEntity>("Blocked"), 0);
  EXPECT_EQ(GetComponentIndex<GameEntity>("NoSuchComponent"), -1);

  GameEntity* blocked = contexts.game().CreateEntity();
  blocked->AddBlocked(std::vector<std::string>{"tutorial"});
  const Json list = ToComponentMapList<GameEntity>(std::vector<const GameEntity*>{blocked});
  const std::vector<GameEntity*> back = DeserializeGroup<GameEntity>(contexts.game(), list);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0]->blocked().blockers, std::vector<std::string>{"tutorial"});
}

TEST_F(ComponentMaps, AFilteredReadSkipsComponentsTheRecordDoesNotKeep) {
  const std::string_view only[] = {"UniqueId"};
  MetaEntity* read =
      DeserializeEntity<MetaEntity>(meta, Json::parse(R"({"Currency": {"amount": 1}, "UniqueId": {"id": "x"}})"), only);
  // Currency is valid and would be read without the filter, so only the filter can have kept it
  // out.
  EXPECT_EQ(read->GetComponentIndices(), std::vector<int>{MetaComponentsLookup::UniqueId});
}

}  // namespace
