/*
 * Checks the lookups that find meta entities by the values of their components: the equipped slot
 * lookup, with its rule for which items apply, and the declared key lookups. The tests add,
 * replace or remove a keyed component and query straight away, because the lookups follow each
 * change with no update step in between. Lookups for one entity give null when nothing matches,
 * while those for several give a collection that may be empty.
 */
#include <gtest/gtest.h>

#include <string>

#include "ecs/Contexts.h"
#include "ecs/indices/EquippedItemEntityIndex.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "generated/game/shop/chain_offers/chain_offers.ecs.h"
#include "platform/entities/FrameworkException.h"

namespace {

class MetaIndices : public ::testing::Test {
 protected:
  MetaEntity* Item(const std::string& type) {
    MetaEntity* item = meta.CreateEntity();
    item->AddItem(1, 1, ItemRarity::Common);
    item->AddItemType(type);
    return item;
  }
  // Passes true so that disabled items are found as well: these checks ask who occupies a slot,
  // not whether the item applies.
  MetaEntity* Equipped(const char* slot, int index) {
    return ContextsExtensions::GetEntityWithEquippedItem(meta, slot, index, true);
  }

  Contexts contexts;
  MetaContext& meta = contexts.meta();
};

TEST_F(MetaIndices, DisabledItemsHideTheirSlotsUnlessAskedFor) {
  MetaEntity* a = Item("Pet");
  a->AddEquippedItem("Pet", 0);
  EXPECT_EQ(ContextsExtensions::GetEntityWithEquippedItem(meta, "Pet", 0, false), a);
  // Slot name and index form the key together, so the right name with index 1 finds nothing, and
  // neither does another name with index 0.
  EXPECT_EQ(ContextsExtensions::GetEntityWithEquippedItem(meta, "Pet", 1, true), nullptr);
  EXPECT_EQ(ContextsExtensions::GetEntityWithEquippedItem(meta, "Tool", 0, true), nullptr);

  // The item stays in its slot while the flag is set. Only the query that passes false stops
  // seeing it, and clearing the flag brings it back without equipping it again.
  meta.isDisableItems(true);
  EXPECT_EQ(ContextsExtensions::GetEntityWithEquippedItem(meta, "Pet", 0, false), nullptr);
  EXPECT_EQ(ContextsExtensions::GetEntityWithEquippedItem(meta, "Pet", 0, true), a);
  meta.isDisableItems(false);
  EXPECT_EQ(ContextsExtensions::GetEntityWithEquippedItem(meta, "Pet", 0, false), a);
}

TEST_F(MetaIndices, AnOccupiedSlotRefusesASecondItemAndMovesWithItsItem) {
  MetaEntity* a = Item("Pet");
  MetaEntity* b = Item("Pet");
  a->AddEquippedItem("Pet", 0);
  EXPECT_THROW(b->AddEquippedItem("Pet", 0), entities::FrameworkException);
  // The refused add must not leave the component on b, or b would claim a slot that the lookup
  // gives to a.
  EXPECT_FALSE(b->hasEquippedItem());
  EXPECT_EQ(Equipped("Pet", 0), a);

  // A replace moves the key: slot 0 becomes free and slot 1 is taken, which is why b can take slot
  // 0 below.
  a->ReplaceEquippedItem("Pet", 1);
  EXPECT_EQ(Equipped("Pet", 0), nullptr);
  EXPECT_EQ(Equipped("Pet", 1), a);
  b->AddEquippedItem("Pet", 0);
  EXPECT_EQ(Equipped("Pet", 0), b);

  EXPECT_THROW(b->ReplaceEquippedItem("Pet", 1), entities::FrameworkException);
  // The refused replace leaves b's old component in place, still at index 0.
  EXPECT_EQ(b->equippedItem().slotIndex, 0);
  a->RemoveEquippedItem();  // frees the slot in the same frame
  b->ReplaceEquippedItem("Pet", 1);
  EXPECT_EQ(Equipped("Pet", 1), b);
  // Only b is left: a lost its component, and b's move from slot 0 to slot 1 must not leave it
  // counted twice.
  EXPECT_EQ(ContextsExtensions::GetEntitiesWithEquippedItem(meta, "Pet").size(), 1u);
}

TEST_F(MetaIndices, WhetherAnItemAppliesCanBeDecidedElsewhere) {
  MetaEntity* totem = Item("Totem");
  totem->AddEquippedItem("Totem", 0);
  MetaEntity* pet = Item("Pet");
  pet->AddEquippedItem("Pet", 0);
  auto& index = meta.GetEntityIndex<EquippedItemEntityIndex>(Contexts::EquippedItemEntityIndex);
  // Takes over the decision on whether an item applies. It reads the item type, so the items
  // tested here need one. Passing true to the lookup still finds the totem that it rejects.
  index.SetCanApplyItem([](const MetaContext&, const MetaEntity& item) { return item.itemType().type != "Totem"; });
  EXPECT_EQ(ContextsExtensions::GetEntityWithEquippedItem(meta, "Totem", 0, false), nullptr);
  EXPECT_EQ(ContextsExtensions::GetEntityWithEquippedItem(meta, "Totem", 0, true), totem);
  EXPECT_EQ(ContextsExtensions::GetEntityWithEquippedItem(meta, "Pet", 0, false), pet);
  // A null function brings back the built-in decision, under which the totem applies again.
  index.SetCanApplyItem(nullptr);
  EXPECT_EQ(ContextsExtensions::GetEntityWithEquippedItem(meta, "Totem", 0, false), totem);
}

TEST_F(MetaIndices, TheDeclaredLookupsFollowTheirKeys) {
  MetaEntity* chain = meta.CreateEntity();
  chain->AddChainOffers("weekly", -1, DateTime(), DateTime(), 0, 0);
  MetaEntity* preset = meta.CreateEntity();
  preset->AddItemPreset(2, {});
  MetaEntity* rotating = meta.CreateEntity();
  rotating->AddRotatingInGameEvent("dv_event_rotation", 3);
  MetaEntity* trigger = meta.CreateEntity();
  trigger->AddInGameEventTrigger("event_a");
  MetaEntity* item = Item("Hat");
  item->AddConfigId("hat_1");
  MetaEntity* currency = meta.CreateEntity();
  currency->AddUniqueId("gold");

  EXPECT_EQ(ContextsExtensions::GetEntityWithChainOffers(meta, "weekly"), chain);
  EXPECT_EQ(ContextsExtensions::GetEntityWithItemPreset(meta, 2), preset);
  EXPECT_EQ(ContextsExtensions::GetEntityWithItemPreset(meta, 0), nullptr);
  EXPECT_EQ(ContextsExtensions::GetEntityWithRotatingInGameEvent(meta, "dv_event_rotation"), rotating);
  EXPECT_EQ(ContextsExtensions::GetEntityWithUniqueId(meta, "gold"), currency);
  EXPECT_TRUE(ContextsExtensions::GetEntitiesWithInGameEventTrigger(meta, "event_a").Contains(trigger));
  EXPECT_TRUE(ContextsExtensions::GetEntitiesWithConfigId(meta, "hat_1").Contains(item));
  EXPECT_TRUE(ContextsExtensions::GetEntitiesWithItemType(meta, "Hat").Contains(item));
  // No item has this type, and the result is an empty collection rather than a failure.
  EXPECT_EQ(ContextsExtensions::GetEntitiesWithItemType(meta, "Pet").size(), 0u);

  // Primary keys name one entity.
  EXPECT_THROW(meta.CreateEntity()->AddChainOffers("weekly", -1, DateTime(), DateTime(), 0, 0),
               entities::FrameworkException);
  // Key 2 already belongs to the preset above, so a second holder is refused when the component is
  // added.
  EXPECT_THROW(meta.CreateEntity()->AddItemPreset(2, {}), entities::FrameworkException);
}

}  // namespace
