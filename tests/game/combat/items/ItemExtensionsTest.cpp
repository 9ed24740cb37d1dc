/*
 * Checks the rules for items in ItemExtensions: granting, rarity chains, world restrictions,
 * slots, effects, upgrade prices, comparison, merging and the console commands. The first fixture
 * shares one small configuration for the grant rules; the second lets each test load the
 * configuration its rule needs. Items are entities in the shared meta context, made bare or
 * through CreateItem, and the rules read them together with the loaded configuration. Much depends
 * on what is already owned, so teardown resets the contexts and the loops over cases clear or
 * overwrite their items.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "ecs/indices/EquippedItemEntityIndex.h"
#include "game/combat/items/ItemExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/world/level/level.ecs.h"

namespace {

// Rarities chain Common > Rare > Uncommon here, so the chain, not the
// enumeration, decides which is lower.
constexpr const char* kItemExtensionsConfig = R"({
  "general_items": {"GeneralItemData": {"itemType": {"Hat": {"rarityData": "hat_rarities"}}}},
  "hat_rarities": {"RarityData": {"rarities": {"Common": {"nextRarity": "Rare"}, "Rare": {"nextRarity": "Uncommon"},
                                               "Uncommon": {}}}},
  "hat": {"ItemConfig": {"type": "Hat", "autoEquip": true, "minRarity": "Rare"}},
  "cap": {"ItemConfig": {"type": "Hat", "allowDuplicate": true}}
})";

class ItemExtensionsTest : public ::testing::Test {
 protected:
  void SetUp() override { ConfigManager::LoadJsonData(kItemExtensionsConfig); }
  // A hat left behind would turn the next test's grant into one more piece of the old item.
  void TearDown() override { contexts.Reset(); }
  Contexts& contexts = Contexts::sharedInstance();
};

TEST_F(ItemExtensionsTest, ANewItemStartsAtLevelOneWithOnePieceAndItsType) {
  MetaEntity* hat = ItemExtensions::CreateItem(contexts.meta(), "hat", ItemRarity::Common, false);
  ASSERT_NE(hat, nullptr);
  EXPECT_EQ(hat->configId().id, "hat") << "without a first tool configured the grant keeps its id";
  EXPECT_EQ(hat->item().piece, 1);
  EXPECT_EQ(hat->item().level, 1);
  // Common was asked for, at place 0 of the chain; the hat's minimum is Rare at place 1.
  EXPECT_EQ(hat->item().rarity, ItemRarity::Rare) << "raised to the minimum rarity";
  // 36 characters is the length of a UUID in text form: 32 hexadecimal digits and four hyphens.
  EXPECT_EQ(hat->uniqueId().id.size(), 36u);
  EXPECT_TRUE(hat->isNewItem());
  EXPECT_EQ(hat->itemType().type, "Hat");
  // Fatal, because the request's slot is read next. The grant leaves only a request to equip, and
  // as no other hat exists it asks for slot 0.
  ASSERT_TRUE(hat->hasEquipItem()) << "the item equips itself";
  EXPECT_EQ(hat->equipItem().slotIndex, 0);
}

TEST_F(ItemExtensionsTest, TheMinimumRarityFollowsTheTypesChain) {
  struct Case {
    ItemRarity asked;
    ItemRarity given;
  };
  // The chain places are Common 0, Rare 1, Uncommon 2, and the minimum is Rare. Common is raised,
  // while Uncommon stays as it is because this chain puts it above Rare.
  for (const Case& c : {Case{ItemRarity::Common, ItemRarity::Rare}, Case{ItemRarity::Uncommon, ItemRarity::Uncommon},
                        Case{ItemRarity::Rare, ItemRarity::Rare}}) {
    // The hat does not allow duplicates. Without this, the Uncommon case would add a piece to the
    // hat of the case before and read back Rare.
    contexts.meta().DestroyAllEntities();
    EXPECT_EQ(ItemExtensions::CreateItem(contexts.meta(), "hat", c.asked, true)->item().rarity, c.given)
        << static_cast<int>(c.asked);
  }
}

TEST_F(ItemExtensionsTest, ACopyOfAnItemWithoutDuplicatesIsOneMorePiece) {
  MetaEntity* first = ItemExtensions::CreateItem(contexts.meta(), "hat", ItemRarity::Common, false);
  // The mark is cleared by hand, so that finding it set after the second grant could only come
  // from that grant.
  first->isNewItem(false);
  MetaEntity* again = ItemExtensions::CreateItem(contexts.meta(), "hat", ItemRarity::Uncommon, true);
  EXPECT_EQ(again, first);
  EXPECT_EQ(first->item().piece, 2);
  EXPECT_EQ(first->item().rarity, ItemRarity::Rare) << "a copy's rarity is ignored, though it ranks higher";
  EXPECT_FALSE(first->isNewItem()) << "a copy is not new again";

  // The cap allows duplicates, so two grants make two entities with one piece each.
  MetaEntity* cap = ItemExtensions::CreateItem(contexts.meta(), "cap", ItemRarity::Common, false);
  MetaEntity* secondCap = ItemExtensions::CreateItem(contexts.meta(), "cap", ItemRarity::Common, false);
  EXPECT_NE(cap, secondCap);
  EXPECT_EQ(cap->item().piece, 1);
}

TEST_F(ItemExtensionsTest, AnIdWithoutItemConfigurationIsRefused) {
  // "general_items" is a configured record without an item part, and "nothing" is no record at
  // all. Both are refused before an entity is created, as the empty context at the end shows.
  EXPECT_THROW(ItemExtensions::CreateItem(contexts.meta(), "general_items", ItemRarity::Common, true),
               std::invalid_argument);
  EXPECT_THROW(ItemExtensions::CreateItem(contexts.meta(), "nothing", ItemRarity::Common, true), std::invalid_argument);
  EXPECT_EQ(contexts.meta().count(), 0u);
}

TEST_F(ItemExtensionsTest, UntilThePlayerOwnsTheFirstToolEveryUnforcedGrantGivesIt) {
  // This load adds to the fixture's configuration, so "cap" can still be granted. The order of the
  // three grants below matters, since each depends on what the player owns by then.
  ConfigManager::LoadJsonData(R"({"dv_test_item_tool_1": {"ItemConfig": {"type": "Hat"}}})");
  EXPECT_EQ(ItemExtensions::CreateItem(contexts.meta(), "cap", ItemRarity::Common, true)->configId().id, "cap")
      << "a forced grant keeps its id";
  // The forced cap did not count as the first tool, so this unforced grant is turned into it. Once
  // the tool is owned, the next unforced grant gives what it asks for.
  EXPECT_EQ(ItemExtensions::CreateItem(contexts.meta(), "cap", ItemRarity::Common, false)->configId().id,
            "dv_test_item_tool_1");
  EXPECT_EQ(ItemExtensions::CreateItem(contexts.meta(), "cap", ItemRarity::Common, false)->configId().id, "cap");
}

// Each test loads its own configuration; whatever it leaves goes after it.
class ItemRules : public ::testing::Test {
 protected:
  void TearDown() override {
    MetaContext& meta = Contexts::sharedInstance().meta();
    // The installed rule sits in the index, not in an entity. It is taken out so that slot lookups
    // in a later test are not judged by it.
    meta.GetEntityIndex<EquippedItemEntityIndex>(EquippedItemEntityIndex::Name).SetCanApplyItem(nullptr);
    Contexts::sharedInstance().Reset();
  }
};

TEST_F(ItemRules, RanksFollowEachTypesChainNotTheEnumeration) {
  ConfigManager::LoadJsonData(R"({
    "general_items": {"GeneralItemData": {"itemType": {"Hat": {"rarityData": "short"}, "Ring": {"rarityData": "odd"}}}},
    "short": {"RarityData": {"rarities": {
      "Common": {"maxLevel": 5, "color": "FF0000FF", "nextRarity": "Rare"},
      "Rare": {"maxLevel": 10, "requiredItems": "Same/Epic/1, Any/Epic/2", "nextRarity": "Legendary"},
      "Legendary": {"maxLevel": 20}}}},
    "odd": {"RarityData": {"rarities": {"Common": {"nextRarity": "Epic5"}, "Epic5": {"nextRarity": "Legendary"},
                                        "Legendary": {}}}}
  })");
  // A rank is the number of steps from the start of the type's chain: Common 0, Rare 1, Legendary
  // 2. The rarities this chain skips take no place.
  EXPECT_EQ(ItemExtensions::GetRarityIndex(ItemRarity::Common, "Hat"), 0);
  EXPECT_EQ(ItemExtensions::GetRarityIndex(ItemRarity::Rare, "Hat"), 1);
  EXPECT_EQ(ItemExtensions::GetRarityIndex(ItemRarity::Legendary, "Hat"), 2);
  EXPECT_EQ(ItemExtensions::GetRarityByIndex(2, "Hat"), ItemRarity::Legendary);
  // A place past the end gives Common and does not throw, while asking for the place of a rarity
  // outside the chain, or for an unknown type, does throw.
  EXPECT_EQ(ItemExtensions::GetRarityByIndex(3, "Hat"), ItemRarity::Common);
  EXPECT_THROW(ItemExtensions::GetRarityIndex(ItemRarity::Epic, "Hat"), std::out_of_range);
  EXPECT_THROW(ItemExtensions::GetItemRarities("Cloak"), std::out_of_range);
  // Legendary (4) ranks above Epic5 (8) because the chain says so.
  EXPECT_GT(ItemExtensions::GetRarityIndex(ItemRarity::Legendary, "Ring"),
            ItemExtensions::GetRarityIndex(ItemRarity::Epic5, "Ring"));
  EXPECT_EQ(ItemExtensions::GetItemRarities("Ring").size(), 3u);

  EXPECT_EQ(ItemExtensions::GetNextRarity("Hat", ItemRarity::Rare), ItemRarity::Legendary);
  EXPECT_EQ(ItemExtensions::GetNextRarity("Hat", ItemRarity::Legendary), std::nullopt);
  EXPECT_EQ(ItemExtensions::GetItemMaxLevel("Hat", ItemRarity::Rare), 10);
  // The color text is four hexadecimal bytes scaled to the range 0 to 1: FF, 00, 00, FF become 1,
  // 0, 0, 1.
  EXPECT_EQ(ItemExtensions::GetRarityColor("Hat", ItemRarity::Common), (FloatColor{1, 0, 0, 1}));
  using Type = RarityDataComponent_RarityData_RequirementType;
  const auto& requirements = ItemExtensions::GetRarityConfig("Hat", ItemRarity::Rare)->requirements;
  // The count at the end of a requirement is unfolded into single places: "Same/Epic/1,
  // Any/Epic/2" becomes one Same and two Any, in the order written.
  EXPECT_EQ(requirements,
            (std::vector<std::pair<Type, ItemRarity>>{
                {Type::Same, ItemRarity::Epic}, {Type::Any, ItemRarity::Epic}, {Type::Any, ItemRarity::Epic}}));
}

TEST_F(ItemRules, AChainThatReturnsToARarityIsRefused) {
  ConfigManager::LoadJsonData(R"({
    "general_items": {"GeneralItemData": {"itemType": {"Hat": {"rarityData": "loop"}}}},
    "loop": {"RarityData": {"rarities": {"Common": {"nextRarity": "Rare"}, "Rare": {"nextRarity": "Common"}}}}
  })");
  // The chain goes Common, Rare, Common. A walk along nextRarity would never end, so a rarity met
  // twice is an error in the data.
  EXPECT_THROW(ItemExtensions::GetItemRarities("Hat"), std::invalid_argument);
}

TEST_F(ItemRules, EachWorldRuleAloneSwitchesAnItemOff) {
  Contexts& contexts = Contexts::sharedInstance();
  ConfigManager::LoadJsonData(R"({"dv_world_main": {"WorldConfig": {}},
                                  "open": {"WorldConfig": {}},
                                  "no_hats": {"WorldConfig": {"disabledItemTypes": "Cloak, Hat"}},
                                  "no_workers": {"WorldConfig": {"disableWorkers": true}},
                                  "hat": {"ItemConfig": {"type": "Hat"}},
                                  "hand": {"ItemConfig": {"type": "Worker"}},
                                  "totem": {"ItemConfig": {"type": "Totem"}}})");
  MetaContext& meta = contexts.meta();
  MetaEntity* hat = ItemExtensions::CreateItem(meta, "hat", ItemRarity::Common, true);
  MetaEntity* hand = ItemExtensions::CreateItem(meta, "hand", ItemRarity::Common, true);
  MetaEntity* totem = ItemExtensions::CreateItem(meta, "totem", ItemRarity::Common, true);
  struct Case {
    const char* world;  // nullptr: no world loaded
    bool itemsOff;
    bool hat, hand, totem;
  };
  // In the main world all three items work until the items-off flag stops them. With no world
  // loaded nothing works. Any other world here stops the totem, and two of them add a rule of
  // their own: "no_hats" lists types separated by commas, and "no_workers" stops the hand.
  for (const Case& c :
       {Case{"dv_world_main", false, true, true, true}, Case{"dv_world_main", true, false, false, false},
        Case{nullptr, false, false, false, false}, Case{"open", false, true, true, false},
        Case{"no_hats", false, false, true, false}, Case{"no_workers", false, true, false, false}}) {
    // The world stays from one case to the next, so the case without a world has to remove the one
    // before it.
    if (c.world != nullptr)
      contexts.game().ReplaceWorld(c.world);
    else if (contexts.game().hasWorld())
      contexts.game().RemoveWorld();
    meta.isDisableItems(c.itemsOff);
    const char* name = c.world != nullptr ? c.world : "no world";
    EXPECT_EQ(ItemExtensions::CanApplyItem(meta, *hat), c.hat) << name << c.itemsOff;
    EXPECT_EQ(ItemExtensions::CanApplyItem(meta, *hand), c.hand) << name << c.itemsOff;
    EXPECT_EQ(ItemExtensions::CanApplyItem(meta, *totem), c.totem) << name << c.itemsOff;
  }

  // Installed, the rule decides what the slot index reports.
  ItemExtensions::InstallCanApplyItem(meta);
  // The world is changed after the rule was installed, and changes again below: the rule looks at
  // the current world at each lookup, so nothing has to be equipped again.
  contexts.game().ReplaceWorld("no_hats");
  meta.isDisableItems(false);
  hat->AddEquippedItem("Hat", 0);
  // The last argument decides whether the rule is asked. With false a switched-off item is hidden
  // and its slot looks empty; with true the item is found whatever the world says.
  EXPECT_EQ(ContextsExtensions::GetEntityWithEquippedItem(meta, "Hat", 0, false), nullptr);
  EXPECT_EQ(ContextsExtensions::GetEntityWithEquippedItem(meta, "Hat", 0, true), hat);
  contexts.game().ReplaceWorld("dv_world_main");
  EXPECT_EQ(ContextsExtensions::GetEntityWithEquippedItem(meta, "Hat", 0, false), hat);
  meta.isDisableItems(true);
  EXPECT_EQ(ContextsExtensions::GetEntityWithEquippedItem(meta, "Hat", 0, false), nullptr);
  EXPECT_EQ(ContextsExtensions::GetEntityWithEquippedItem(meta, "Hat", 0, true), hat);
}

TEST_F(ItemRules, AFreeSlotIsTheFirstGapAfterTheSlotsTaken) {
  Contexts& contexts = Contexts::sharedInstance();
  MetaContext& meta = contexts.meta();
  // A marker for this table only: such an item has the type but gets no EquippedItem component.
  constexpr int32_t kUnequipped = -1;
  struct Case {
    std::vector<int32_t> slots;
    int32_t free;
  };
  // Slot 0 is the answer only when no hat exists. With any hat present, counting starts at 1: {1}
  // gives 2, {2} gives 1, and two hats that are not worn give 1. In the last case the highest slot
  // is the largest int32_t, so taking the highest plus one would overflow, while the first gap, 1,
  // is found without reaching it.
  for (const Case& c : {Case{{}, 0}, Case{{0}, 1}, Case{{1}, 2}, Case{{2}, 1}, Case{{0, 1, 3}, 2},
                        Case{{kUnequipped, kUnequipped}, 1}, Case{{0, std::numeric_limits<int32_t>::max()}, 1}}) {
    meta.DestroyAllEntities();
    for (int32_t slot : c.slots) {
      MetaEntity* item = meta.CreateEntity();
      item->AddItemType("Hat");
      if (slot != kUnequipped) item->AddEquippedItem("Hat", slot);
    }
    EXPECT_EQ(ItemExtensions::GetFreeItemSlot(meta, "Hat"), c.free) << c.slots.size();
  }
  // A pending equip request holds its slot too.
  meta.DestroyAllEntities();
  MetaEntity* pending = meta.CreateEntity();
  pending->AddItemType("Hat");
  pending->AddEquipItem(1);
  // The requested slot 1 counts as taken although nothing is worn there yet. Otherwise two grants
  // in a row could ask for the same slot.
  EXPECT_EQ(ItemExtensions::GetFreeItemSlot(meta, "Hat"), 2);
}

TEST_F(ItemRules, ABaseEffectGrowsWithTheLevelAndTheRaritysFactor) {
  Contexts& contexts = Contexts::sharedInstance();
  ConfigManager::LoadJsonData(R"({
    "scaled": {"ItemConfig": {"type": "Hat", "baseEffect": {"attribute": "SPEED", "modifier": "ADD", "baseValue": 3,
                                                           "levelModifier": 0.5}}},
    "stepped": {"ItemConfig": {"type": "Hat", "baseEffect": {"attribute": "SPEED", "modifier": "ADD", "baseValue": 3,
                                                            "levelAdd": 2},
                               "rarityEffects": {"Rare": {"baseEffectModifier": -1}, "Epic": {"baseEffectModifier": 2}}}},
    "plain": {"ItemConfig": {"type": "Hat"}}
  })");
  struct Case {
    const char* id;
    int32_t level;
    ItemRarity rarity;
    double value;
  };
  // For "stepped" the value is 3 + 2 × (3 - 1) = 7 at level 3, since level 1 adds nothing. Epic's
  // factor of 2 makes it 14. A factor of -1, as on Rare, means no factor, so the value stays 7 and
  // does not turn negative.
  for (const Case& c : {Case{"scaled", 2, ItemRarity::Common, 3}, Case{"stepped", 3, ItemRarity::Common, 7},
                        Case{"stepped", 3, ItemRarity::Rare, 7}, Case{"stepped", 3, ItemRarity::Epic, 14}}) {
    MetaEntity* item = contexts.meta().CreateEntity();
    item->AddConfigId(c.id);
    // Entities made by hand have no unique id, and the effect names its item by that id. Each case
    // gets an id of its own because the earlier items stay in the context.
    item->AddUniqueId(std::string("uid_") + c.id + std::to_string(c.level) + ToString(c.rarity));
    item->AddItem(1, c.level, c.rarity);
    const auto effect = ItemExtensions::GetItemBaseEffect(*item, std::nullopt);
    ASSERT_TRUE(effect) << c.id;
    EXPECT_DOUBLE_EQ(effect->buff.value, c.value) << c.id << " at " << static_cast<int>(c.rarity);
    EXPECT_EQ(effect->source, item->uniqueId().id);
  }
  MetaEntity* plain = contexts.meta().CreateEntity();
  plain->AddConfigId("plain");
  plain->AddItem(1, 1, ItemRarity::Common);
  // An item without a base effect gives an empty result, not an effect of value zero.
  EXPECT_FALSE(ItemExtensions::GetItemBaseEffect(*plain, std::nullopt));
}

// Hats upgrade for gold and hat blueprints through a table of four levels;
// pets have no table.
constexpr const char* kUpgrades = R"({
  "general_items": {"GeneralItemData": {"itemType": {
    "Hat": {"rarityData": "chain", "upgradeData": "hat_levels", "blueprintCurrency": "bp"},
    "Pet": {"rarityData": "chain", "upgradeData": "-"},
    "Skin_Hat": {"rarityData": "chain"}}}},
  "chain": {"RarityData": {"rarities": {"Common": {"maxLevel": 5, "nextRarity": "Rare"}, "Rare": {"maxLevel": 9}}}},
  "hat_levels": {"ItemUpgradeConfig": {"levels": [
    {"cost": 10, "currency": "gold", "blueprintAmount": 1},
    {"cost": 20, "currency": "gold", "blueprintAmount": 2, "requiredPieces": 1},
    {"cost": 30, "currency": "gold", "blueprintAmount": 3},
    {"cost": 40, "currency": "gold", "blueprintAmount": 4}]}},
  "gold": {"CurrencyConfig": {}}, "bp": {"CurrencyConfig": {}},
  "hat": {"ItemConfig": {"type": "Hat", "allowDuplicate": true}},
  "pet": {"ItemConfig": {"type": "Pet", "allowDuplicate": true}},
  "cap": {"ItemConfig": {"type": "Skin_Hat"}}
})";

// CreateItem starts an item at level 1 with one piece, so the wanted numbers are written
// afterwards. The asked rarity is written too and replaces a minimum that creation may have
// applied. For an id without duplicates a second call returns the same entity with its numbers
// overwritten.
MetaEntity* Own(MetaContext& meta, const char* id, int32_t level, ItemRarity rarity, int32_t piece = 1) {
  MetaEntity* item = ItemExtensions::CreateItem(meta, id, rarity, true);
  item->ReplaceItem(piece, level, rarity);
  return item;
}

// Sets the amount and does not add to it, so each case starts from exactly what it states. The
// currency is found by its id as unique id, and a second entity under that id must not arise,
// hence the lookup first.
void Hold(MetaContext& meta, const char* currency, double amount) {
  MetaEntity* entity = ContextsExtensions::GetEntityWithUniqueId(meta, currency);
  if (entity == nullptr) {
    entity = meta.CreateEntity();
    entity->AddUniqueId(currency);
    entity->AddCurrency(amount);
  } else {
    entity->ReplaceCurrency(amount);
  }
}

TEST_F(ItemRules, PricesAndRefundsComeFromTheTypesUpgradeTable) {
  Contexts& contexts = Contexts::sharedInstance();
  ConfigManager::LoadJsonData(kUpgrades);
  MetaContext& meta = contexts.meta();
  struct Case {
    int32_t level;
    double currency, blueprint;
  };
  // The refund is the sum of the steps already taken. Level 3 took two: 10 + 20 = 30 gold and 1 +
  // 2 = 3 blueprints. Level 5 took all four: 100 and 10. Level 9 lies beyond the table and gets
  // the same as level 5.
  for (const Case& c : {Case{1, 0, 0}, Case{3, 30, 3}, Case{5, 100, 10}, Case{9, 100, 10}}) {
    const ItemExtensions::SalvageRefund refund = ItemExtensions::GetSalvageRefund("Hat", c.level);
    EXPECT_DOUBLE_EQ(refund.currency, c.currency) << c.level;
    EXPECT_DOUBLE_EQ(refund.blueprint, c.blueprint) << c.level;
  }
  // The Pet type's "-" names no table, so nothing was paid and nothing comes back.
  EXPECT_DOUBLE_EQ(ItemExtensions::GetSalvageRefund("Pet", 4).currency, 0);

  MetaEntity* hat = Own(meta, "hat", 2, ItemRarity::Rare);
  ASSERT_NE(ItemExtensions::GetItemUpgradeCost(*hat), nullptr);
  // The price at a level is that of the next step: level 2 reads the second entry, 20.
  EXPECT_DOUBLE_EQ(ItemExtensions::GetItemUpgradeCost(*hat)->cost, 20);
  // Level 7 is below Rare's highest level of 9 but past the four entries of the table, so the
  // missing price alone refuses the upgrade.
  hat->ReplaceItem(1, 7, ItemRarity::Rare);
  EXPECT_EQ(ItemExtensions::GetItemUpgradeCost(*hat), nullptr) << "beyond the table: no price";
  EXPECT_FALSE(ItemExtensions::CanUpgradeItem(meta, *hat));
  EXPECT_EQ(ItemExtensions::GetItemUpgradeCost(*Own(meta, "pet", 1, ItemRarity::Common)), nullptr);

  // Each of the price's three parts alone stops the upgrade.
  hat->ReplaceItem(0, 2, ItemRarity::Common);
  struct Afford {
    double gold, bp;
    int32_t piece;
    bool can;
  };
  // The step from level 2 costs 20 gold, 2 blueprints and 1 piece. The first case holds exactly
  // that and passes, so equal amounts are enough; each other case is one short in a single part.
  for (const Afford& a :
       {Afford{20, 2, 1, true}, Afford{19, 2, 1, false}, Afford{20, 1, 1, false}, Afford{20, 2, 0, false}}) {
    Hold(meta, "gold", a.gold);
    Hold(meta, "bp", a.bp);
    hat->ReplaceItem(a.piece, 2, ItemRarity::Common);
    EXPECT_EQ(ItemExtensions::CanUpgradeItem(meta, *hat), a.can) << a.gold << " " << a.bp << " " << a.piece;
  }
  // Nine pieces and 1000 of each currency rule out the price as the reason for the refusal at
  // level 5, Common's highest.
  hat->ReplaceItem(9, 5, ItemRarity::Common);
  Hold(meta, "gold", 1000);
  Hold(meta, "bp", 1000);
  EXPECT_FALSE(ItemExtensions::CanUpgradeItem(meta, *hat)) << "at its rarity's highest level";
}

TEST_F(ItemRules, AnItemIsBetterThanAWeakerOrMissingOneInItsSlot) {
  Contexts& contexts = Contexts::sharedInstance();
  ConfigManager::LoadJsonData(kUpgrades);
  MetaContext& meta = contexts.meta();
  meta.SetPlayerLevel(7);
  MetaEntity* hat = Own(meta, "hat", 3, ItemRarity::Common);
  EXPECT_TRUE(ItemExtensions::IsBetterThanEquippedItem(meta, *hat, 0)) << "an empty slot";
  // Slot -1 names no particular slot: the item is judged against all the open slots of its type.
  EXPECT_TRUE(ItemExtensions::IsBetterThanEquippedItem(meta, *hat, -1)) << "no hat on";
  struct Case {
    int32_t level;
    ItemRarity rarity;
    bool better;
  };
  // The candidate is a level 3 Common hat. It beats level 2 of the same rarity, but an equal hat
  // is not worse and so not beaten. Rarity counts before level: even a level 1 Rare hat stays
  // ahead of it.
  for (const Case& c : {Case{2, ItemRarity::Common, true}, Case{3, ItemRarity::Common, false},
                        Case{9, ItemRarity::Rare, false}, Case{1, ItemRarity::Rare, false}}) {
    meta.DestroyAllEntities();
    // The player's level lives in the meta context as well and went with the other entities, so it
    // is set again before slots are judged.
    meta.SetPlayerLevel(7);
    MetaEntity* candidate = Own(meta, "hat", 3, ItemRarity::Common);
    Own(meta, "hat", c.level, c.rarity)->AddEquippedItem("Hat", 0);
    EXPECT_EQ(ItemExtensions::IsBetterThanEquippedItem(meta, *candidate, 0), c.better) << c.level;
    EXPECT_EQ(ItemExtensions::IsBetterThanEquippedItem(meta, *candidate, -1), c.better) << c.level;
  }
  // Pets: a locked slot never takes it, and open slots left empty do.
  MetaEntity* pet = Own(meta, "pet", 1, ItemRarity::Common);
  EXPECT_FALSE(ItemExtensions::IsBetterThanEquippedItem(meta, *pet, 0)) << "slot 0 opens at level 9";
  EXPECT_TRUE(ItemExtensions::IsBetterThanEquippedItem(meta, *pet, 1));
  // A pet equal to the candidate fills slot 1, so neither an empty place nor a weaker pet is left
  // among the open slots.
  Own(meta, "pet", 1, ItemRarity::Common)->AddEquippedItem("Pet", 1);
  EXPECT_FALSE(ItemExtensions::IsBetterThanEquippedItem(meta, *pet, -1)) << "the one open slot is filled";
  meta.ReplacePlayerLevel(9);
  EXPECT_TRUE(ItemExtensions::IsBetterThanEquippedItem(meta, *pet, -1)) << "three slots open, one filled";

  // Hats and pets are owned at this point, and they are not skins. Only an item of a skin type
  // that still carries its new mark counts.
  EXPECT_FALSE(ItemExtensions::HasNewSkin(meta));
  MetaEntity* cap = Own(meta, "cap", 1, ItemRarity::Common);
  EXPECT_TRUE(ItemExtensions::HasNewSkin(meta));
  cap->isNewItem(false);
  EXPECT_FALSE(ItemExtensions::HasNewSkin(meta));
}

TEST_F(ItemRules, TheEquippedListsNameEveryRarityTheItemPassedThrough) {
  Contexts& contexts = Contexts::sharedInstance();
  ConfigManager::LoadJsonData(R"({
    "general_items": {"GeneralItemData": {"itemType": {"Hat": {"rarityData": "chain"}}}},
    "chain": {"RarityData": {"rarities": {"Common": {"nextRarity": "Rare"}, "Rare": {"nextRarity": "Epic"}, "Epic": {}}}},
    "dv_world_main": {"WorldConfig": {}},
    "glow": {"ItemEffectConfig": {}}, "spark": {"ItemEffectConfig": {}}, "flare": {"ItemEffectConfig": {}},
    "hat": {"ItemConfig": {"type": "Hat", "passiveEffect": " glow ", "allowDuplicate": true,
                           "baseEffect": {"attribute": "SPEED", "modifier": "MUL", "baseValue": 1.1, "levelAdd": 0.1},
                           "rarityEffects": {"Common": {"effect": "spark"}, "Rare": {"effect": "-"},
                                             "Epic": {"effect": "flare"}}}},
    "ghost": {"ItemConfig": {"type": "Hat", "passiveEffect": "missing"}}
  })");
  MetaContext& meta = contexts.meta();
  // CanApplyItem turned down each item without a world in the test of the world rules, so a world
  // is set before anything equipped is listed.
  contexts.game().ReplaceWorld("dv_world_main");
  MetaEntity* hat = Own(meta, "hat", 1, ItemRarity::Epic);
  hat->AddEquippedItem("Hat", 0);
  // This hat is worn but has no base effect, no rarity effects and a passive effect without
  // configuration, so it shows up only in the list of equipped items.
  Own(meta, "ghost", 1, ItemRarity::Common)->AddEquippedItem("Hat", 1);
  Own(meta, "hat", 1, ItemRarity::Common);  // not equipped
  const std::string uid = hat->uniqueId().id;

  // The Epic hat passed Common, Rare and Epic, in chain order. Common gives "spark", Rare's "-"
  // stands for no effect, and Epic gives "flare", so two remain. The rarity at the end of each
  // source keeps two effects of one item apart.
  const auto rarity = ItemExtensions::GetEquippedItemRarityEffects(meta);
  ASSERT_EQ(rarity.size(), 2u);
  EXPECT_EQ(rarity[0].effectId, "spark");
  EXPECT_EQ(rarity[0].source, uid + "_Common");
  EXPECT_EQ(rarity[1].effectId, "flare");
  EXPECT_EQ(rarity[1].source, uid + "_Epic");
  const auto passive = ItemExtensions::GetEquippedItemPassiveEffects(meta);
  ASSERT_EQ(passive.size(), 1u) << "an effect id without configuration is left out";
  // The configuration writes " glow " with spaces around it; the id is trimmed before it is looked
  // up.
  EXPECT_EQ(passive[0].effectId, "glow");
  EXPECT_EQ(passive[0].source, uid + "_passive");
  ASSERT_EQ(ItemExtensions::GetEquippedItemBaseEffects(meta).size(), 1u);
  EXPECT_EQ(ItemExtensions::GetEquippedItems(meta).size(), 2u);

  // Both hats keep their EquippedItem components. The flag alone empties the three effect lists.
  meta.isDisableItems(true);
  EXPECT_TRUE(ItemExtensions::GetEquippedItemRarityEffects(meta).empty());
  EXPECT_TRUE(ItemExtensions::GetEquippedItemPassiveEffects(meta).empty());
  EXPECT_TRUE(ItemExtensions::GetEquippedItemBaseEffects(meta).empty());
}

TEST_F(ItemRules, AMergeIsPossibleOnlyWithTheCopiesItsRarityAsksFor) {
  Contexts& contexts = Contexts::sharedInstance();
  ConfigManager::LoadJsonData(R"({
    "general_items": {"GeneralItemData": {"itemType": {"Hat": {"rarityData": "chain"}, "Shoe": {"rarityData": "chain"}}}},
    "chain": {"RarityData": {"rarities": {"Common": {"requiredItems": "Same/Common/1, Any/Common/1", "nextRarity": "Rare"},
                                          "Rare": {}}}},
    "hat": {"ItemConfig": {"type": "Hat", "canMerge": true, "allowDuplicate": true}},
    "cap": {"ItemConfig": {"type": "Hat", "canMerge": true}},
    "stiff": {"ItemConfig": {"type": "Hat", "allowDuplicate": true}},
    "shoe": {"ItemConfig": {"type": "Shoe", "canMerge": true}}
  })");
  MetaContext& meta = contexts.meta();
  MetaEntity* hat = Own(meta, "hat", 1, ItemRarity::Common);
  // Common asks for one Same and one Any item besides the hat itself, and nothing else is owned
  // yet.
  EXPECT_FALSE(ItemExtensions::CanUpgradeRarity(*hat));
  Own(meta, "cap", 1, ItemRarity::Common);
  Own(meta, "shoe", 1, ItemRarity::Common);
  EXPECT_FALSE(ItemExtensions::CanUpgradeRarity(*hat)) << "no copy of the hat for the Same requirement";
  MetaEntity* copy = Own(meta, "hat", 1, ItemRarity::Rare);
  EXPECT_FALSE(ItemExtensions::CanUpgradeRarity(*hat)) << "the copy has another rarity";
  // Now the copy fills the Same place and the cap, another hat of that rarity, the Any place. The
  // copy's rarity was all that was lacking.
  copy->ReplaceItem(1, 1, ItemRarity::Common);
  EXPECT_TRUE(ItemExtensions::CanUpgradeRarity(*hat));
  // Everything gets the same rarity again, so the only thing that has changed is that Rare has no
  // next rarity to rise to.
  for (MetaEntity* item : meta.GetEntities<MetaEntity>()) item->ReplaceItem(1, 1, ItemRarity::Rare);
  EXPECT_FALSE(ItemExtensions::CanUpgradeRarity(*hat)) << "the top of the chain";

  meta.DestroyAllEntities();
  // Three identical items would fill both places, so the missing canMerge is the one reason for
  // the refusal.
  MetaEntity* stiff = Own(meta, "stiff", 1, ItemRarity::Common);
  Own(meta, "stiff", 1, ItemRarity::Common);
  Own(meta, "stiff", 1, ItemRarity::Common);
  EXPECT_FALSE(ItemExtensions::CanUpgradeRarity(*stiff)) << "its configuration does not merge";

  // Hats of another id come first and fill the Any place; the copy for the
  // Same place is the last item of all, and still counts.
  MetaEntity* last = Own(meta, "hat", 1, ItemRarity::Common);
  // These share the hat's type and rarity but not its id, so however many there are, they can fill
  // the Any place and never the Same place.
  for (int i = 0; i < 40; ++i) Own(meta, "stiff", 1, ItemRarity::Common);
  EXPECT_FALSE(ItemExtensions::CanUpgradeRarity(*last));
  // The new hat takes the Same place and one of the others the Any place. An item that cannot
  // merge itself can still be used up in another's merge.
  Own(meta, "hat", 1, ItemRarity::Common);
  EXPECT_TRUE(ItemExtensions::CanUpgradeRarity(*last));
}

TEST_F(ItemRules, TheConsoleGrantsEveryTaggedItemAndTakesEverythingOff) {
  Contexts& contexts = Contexts::sharedInstance();
  ConfigManager::LoadJsonData(R"({
    "general_items": {"GeneralItemData": {"itemType": {"Hat": {"rarityData": "chain"}, "Ring": {"rarityData": "chain"}}}},
    "chain": {"RarityData": {"rarities": {"Common": {"nextRarity": "Rare"}, "Rare": {}}}},
    "dv_test_item_tool_1": {"ItemConfig": {"type": "Hat"}, "Tag": {"tags": "basic_item"}},
    "sun_hat": {"ItemConfig": {"type": "Hat"}, "Tag": {"tags": "s_tier_item"}},
    "ring": {"ItemConfig": {"type": "Ring"}, "Tag": {"tags": "dungeon_item"}}
  })");
  MetaContext& meta = contexts.meta();
  // A name that matches no rarity ends the command before anything is granted; it does not fall
  // back on a default rarity.
  ItemExtensions::AddAllItems(4, "NoSuchRarity");
  EXPECT_EQ(meta.count(), 0u);
  ItemExtensions::AddAllItems(4, "Rare");
  for (const char* id : {"dv_test_item_tool_1", "sun_hat", "ring"}) {
    const auto& owned = ContextsExtensions::GetEntitiesWithConfigId(meta, id);
    ASSERT_EQ(owned.size(), 1u) << id;
    const MetaEntity* item = *owned.begin();
    EXPECT_EQ(item->item().level, 4) << id;
    // The bulk grant gives level and rarity but leaves the pieces at zero, unlike CreateItem,
    // which starts with one.
    EXPECT_EQ(item->item().piece, 0) << id;
    EXPECT_EQ(item->item().rarity, ItemRarity::Rare) << id;
  }
  // The command ignores an unknown id, where CreateItem would throw std::invalid_argument.
  ItemExtensions::AddItem("nothing");
  // The hat does not allow duplicates, so this adds a piece to the one already owned: 0 + 1 = 1.
  ItemExtensions::AddItem("sun_hat");
  EXPECT_EQ((*ContextsExtensions::GetEntitiesWithConfigId(meta, "sun_hat").begin())->item().piece, 1);

  // The tool has the type Hat in this configuration, so two items come up here and take slots 0
  // and 1. The index hands out const entities, hence the cast.
  for (const MetaEntity* item : ContextsExtensions::GetEntitiesWithItemType(meta, "Hat"))
    const_cast<MetaEntity*>(item)->AddEquippedItem("Hat", item->configId().id == "sun_hat" ? 1 : 0);
  // Taking items off is a request: the command marks each worn item with UnEquipItem, and that
  // mark is what the loop below reads.
  ItemExtensions::UnequipAllItems();
  for (const MetaEntity* item : ContextsExtensions::GetEntitiesWithItemType(meta, "Hat"))
    EXPECT_TRUE(item->isUnEquipItem());

  // The text may stand anywhere in the id, and only ids are compared: the tool is of type Hat but
  // is not offered.
  EXPECT_EQ(ItemExtensions::ItemIdAutoComplete("hat"), (std::vector<std::string>{"sun_hat"}));
  // The plain name and its four numbered forms all contain the text, so a full rarity name still
  // offers the longer ones.
  EXPECT_EQ(ItemExtensions::ItemRarityAutoComplete("Legendary"),
            (std::vector<std::string>{"Legendary", "Legendary2", "Legendary3", "Legendary4", "Legendary5"}));
}

}  // namespace
