#include <gtest/gtest.h>

#include <stdexcept>

#include "ecs/Contexts.h"
#include "game/combat/items/ItemExtensions.h"
#include "game/core/config/ConfigManager.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/core/config/config.ecs.h"
#include "generated/game/world/level/level.ecs.h"

namespace {

// Rarities chain Common > Rare > Uncommon here, so the chain, not the
// enumeration, decides which is lower.
constexpr const char* kConfig = R"({
  "general_items": {"GeneralItemData": {"itemType": {"Hat": {"rarityData": "hat_rarities"}}}},
  "hat_rarities": {"RarityData": {"rarities": {"Common": {"nextRarity": "Rare"}, "Rare": {"nextRarity": "Uncommon"},
                                               "Uncommon": {}}}},
  "hat": {"ItemConfig": {"type": "Hat", "autoEquip": true, "minRarity": "Rare"}},
  "cap": {"ItemConfig": {"type": "Hat", "allowDuplicate": true}}
})";

class ItemExtensionsTest : public ::testing::Test {
 protected:
  void SetUp() override { ConfigManager::LoadJsonData(kConfig); }
  void TearDown() override { contexts.Reset(); }
  Contexts& contexts = Contexts::sharedInstance();
};

TEST_F(ItemExtensionsTest, ANewItemStartsAtLevelOneWithOnePieceAndItsType) {
  MetaEntity* hat = ItemExtensions::CreateItem(contexts.meta(), "hat", ItemRarity::Common, false);
  ASSERT_NE(hat, nullptr);
  EXPECT_EQ(hat->configId().id, "hat");
  EXPECT_EQ(hat->item().piece, 1);
  EXPECT_EQ(hat->item().level, 1);
  EXPECT_EQ(hat->item().rarity, ItemRarity::Rare) << "raised to the minimum rarity";
  EXPECT_EQ(hat->uniqueId().id.size(), 36u);
  EXPECT_TRUE(hat->isNewItem());
  EXPECT_EQ(hat->itemType().type, "Hat");
  ASSERT_TRUE(hat->hasEquipItem()) << "the item equips itself";
  EXPECT_EQ(hat->equipItem().slotIndex, 0);
}

TEST_F(ItemExtensionsTest, TheMinimumRarityFollowsTheTypesChain) {
  struct Case {
    ItemRarity asked;
    ItemRarity given;
  };
  for (const Case& c : {Case{ItemRarity::Common, ItemRarity::Rare}, Case{ItemRarity::Uncommon, ItemRarity::Uncommon},
                        Case{ItemRarity::Rare, ItemRarity::Rare}}) {
    contexts.meta().DestroyAllEntities();
    EXPECT_EQ(ItemExtensions::CreateItem(contexts.meta(), "hat", c.asked, true)->item().rarity, c.given)
        << static_cast<int>(c.asked);
  }
}

TEST_F(ItemExtensionsTest, ACopyOfAnItemWithoutDuplicatesIsOneMorePiece) {
  MetaEntity* first = ItemExtensions::CreateItem(contexts.meta(), "hat", ItemRarity::Common, false);
  MetaEntity* again = ItemExtensions::CreateItem(contexts.meta(), "hat", ItemRarity::Uncommon, true);
  EXPECT_EQ(again, first);
  EXPECT_EQ(first->item().piece, 2);
  EXPECT_EQ(first->item().rarity, ItemRarity::Rare) << "a copy's rarity is ignored";

  MetaEntity* cap = ItemExtensions::CreateItem(contexts.meta(), "cap", ItemRarity::Common, false);
  MetaEntity* secondCap = ItemExtensions::CreateItem(contexts.meta(), "cap", ItemRarity::Common, false);
  EXPECT_NE(cap, secondCap);
  EXPECT_EQ(cap->item().piece, 1);
}

TEST_F(ItemExtensionsTest, AnIdWithoutItemConfigurationIsRefused) {
  EXPECT_THROW(ItemExtensions::CreateItem(contexts.meta(), "general_items", ItemRarity::Common, true),
               std::invalid_argument);
  EXPECT_THROW(ItemExtensions::CreateItem(contexts.meta(), "nothing", ItemRarity::Common, true), std::invalid_argument);
  EXPECT_EQ(contexts.meta().count(), 0u);
}

}  // namespace

namespace {

TEST(ItemExtensions, AnItemAppliesUnlessItemsOrItsTypeOrWorkersAreOffInTheWorld) {
  Contexts& contexts = Contexts::sharedInstance();
  ConfigManager::LoadJsonData(R"({"open": {"WorldConfig": {}},
                                  "no_hats": {"WorldConfig": {"disabledItemTypes": "Cloak, Hat"}},
                                  "no_workers": {"WorldConfig": {"disableWorkers": true}},
                                  "hat": {"ItemConfig": {"type": "Hat"}},
                                  "hand": {"ItemConfig": {"type": "Worker"}}})");
  MetaEntity* hat = ItemExtensions::CreateItem(contexts.meta(), "hat", ItemRarity::Common, true);
  MetaEntity* hand = ItemExtensions::CreateItem(contexts.meta(), "hand", ItemRarity::Common, true);
  struct Case {
    const char* world;
    bool itemsOff;
    bool hatApplies;
    bool handApplies;
  };
  for (const Case& c : {Case{"open", false, true, true}, Case{"open", true, false, false},
                        Case{"no_hats", false, false, true}, Case{"no_workers", false, true, false}}) {
    contexts.game().ReplaceWorld(c.world);
    contexts.meta().isDisableItems(c.itemsOff);
    EXPECT_EQ(ItemExtensions::CanApplyItem(contexts.meta(), *hat), c.hatApplies) << c.world << c.itemsOff;
    EXPECT_EQ(ItemExtensions::CanApplyItem(contexts.meta(), *hand), c.handApplies) << c.world << c.itemsOff;
  }
  contexts.Reset();
}

}  // namespace
