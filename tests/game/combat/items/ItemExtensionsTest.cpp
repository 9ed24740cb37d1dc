#include <gtest/gtest.h>

#include <stdexcept>

#include "ecs/Contexts.h"
#include "game/combat/items/ItemExtensions.h"
#include "game/core/config/ConfigManager.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/core/config/config.ecs.h"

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
