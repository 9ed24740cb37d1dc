/*
 * Checks the game's own item data rather than a sample written for the test. The fixture reads the
 * combat data file, copies just the item components into a new document and loads that. The tests
 * then walk types, rarity chains, upgrade tables and item records through the same ItemExtensions
 * and index lookups that the game code offers. A failure here usually points at the data, or at a
 * list in this test that must change with it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "ecs/indices/TagEntityIndex.h"
#include "framework/utils/Json.h"
#include "game/combat/items/ItemConstants.h"
#include "game/combat/items/ItemExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/ConfigMatcher.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "platform/entities/Group.h"
#include "support/EngineFixture.h"

namespace {

// The shipped items hold together: every type has its data, every rarity
// an item can reach is priced, and the grants the game relies on exist.
class ItemContentTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The item records only: the effects' scripts are not this test's.
    const std::optional<std::string> text = engine().resources().LoadText("Data/Combat");
    // Fatal, because the text is dereferenced below. A fatal failure in SetUp also keeps the test
    // body from running.
    ASSERT_TRUE(text);
    Json items = Json::object();
    const Json all = Json::parse(*text);
    // A record enters the new document only when one of the five components matches, so records
    // without them leave no empty entry behind.
    for (auto record = all.begin(); record != all.end(); ++record)
      for (const char* component : {"GeneralItemData", "RarityData", "ItemUpgradeConfig", "ItemConfig", "Tag"})
        if (record->contains(component)) items[record.key()][component] = (*record)[component];
    ASSERT_TRUE(ConfigManager::LoadJsonData(items.dump()));
  }
  void TearDown() override {
    Contexts::sharedInstance().Reset();
    EngineTest::TearDown();
  }
  ConfigContext& config = Contexts::sharedInstance().config();
};

TEST_F(ItemContentTest, EveryTypeHasItsChainAndATablePricingEveryLevelOfIt) {
  const std::vector<std::string> types = {"Tool",   "Hat",   "Backpack", "Shoe",      "Shirt",      "Belt",
                                          "Mount",  "Pet",   "Skin_Hat", "Skin_Tool", "Skin_Shirt", "Skin_Backpack",
                                          "Worker", "Totem", "Weapon",   "Ring",      "Armor",      "Amulet"};
  ASSERT_TRUE(config.hasGeneralItemData());
  // Equal sizes, together with the lookup of each listed type below, mean that the data has
  // neither a missing nor an extra type. Adding a type to the data means adding it to the list
  // above.
  EXPECT_EQ(config.generalItemData().itemType.size(), types.size());
  for (const std::string& type : types) {
    SCOPED_TRACE(type);
    const auto rarities = ItemExtensions::GetItemRarities(type);
    ASSERT_EQ(rarities.size(), 5u);
    // The rarities come in chain order, so the last one is the highest the type can reach.
    EXPECT_EQ(rarities.back().first, ItemRarity::Legendary);
    const auto& data = config.generalItemData().itemType.at(type);
    // "-" marks a type without upgrades. It has no table to measure, and its rarity colors are not
    // checked either.
    if (data.upgradeData == "-") continue;
    ConfigEntity* table = ContextsExtensions::GetEntityWithUniqueId(config, data.upgradeData);
    ASSERT_NE(table, nullptr);
    for (const auto& [rarity, index] : rarities) {
      const int32_t maxLevel = ItemExtensions::GetItemMaxLevel(type, rarity);
      // Each entry pays for one step up from level 1, so a highest level of 5 needs at least four
      // entries.
      EXPECT_GE(static_cast<int32_t>(table->itemUpgradeConfig().levels.size()), maxLevel - 1) << ToString(rarity);
      EXPECT_FALSE(ItemExtensions::GetRarityConfig(type, rarity)->color.empty());
    }
  }
  for (const ConfigEntity* item : config.GetGroup(ConfigMatcher::ItemConfig()).GetEntities<ConfigEntity>()) {
    const ItemConfigComponent& itemConfig = item->itemConfig();
    SCOPED_TRACE(item->uniqueId().id);
    ASSERT_TRUE(config.generalItemData().itemType.contains(itemConfig.type));
    if (itemConfig.minRarity) {
      // GetRarityIndex throws for a rarity outside the type's chain, so a minimum rarity that the
      // type can never have fails here.
      EXPECT_NO_THROW(ItemExtensions::GetRarityIndex(*itemConfig.minRarity, itemConfig.type));
    }
  }
}

TEST_F(ItemContentTest, TheFirstToolTheDungeonDefaultsAndTheSTierItemsAreThere) {
  ConfigEntity* tool = ConfigManager::GetConfig(std::string(ItemExtensions::kFirstToolId));
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->itemConfig().type, "Tool");
  EXPECT_TRUE(tool->itemConfig().autoEquip);
  EXPECT_EQ(tool->itemConfig().passiveEffect, "SuperHarvest");
  EXPECT_TRUE(TagExtensions::HasTag(*tool, "basic_item"));
  // The tunic and the shortbow are the ids that GetHighestRarityItem falls back on when the player
  // owns no gear of the type, so they must exist as configuration.
  for (const char* id : {"dv_dungeon_item_armor_tunic", "dv_dungeon_item_ring_goldring",
                         "dv_dungeon_item_amulet_sapphire", "dv_dungeon_item_weapon_shortbow"})
    EXPECT_TRUE(ConfigManager::HasConfig(id)) << id;
  EXPECT_EQ(ContextsExtensions::GetEntitiesWithTag(config, "s_tier_item").size(), 2u);
  // Tools, hats and shoes speed the hero up or widen the harvest.
  std::set<std::string> stats;
  for (const char* type : {"Tool", "Hat", "Shoe"})
    for (const ConfigEntity* item : ContextsExtensions::GetEntitiesWithItemConfig(config, type))
      stats.insert(item->itemConfig().baseEffect.attribute.id);
  // Equality works both ways: each of the two attributes must occur on some tool, hat or shoe, and
  // no third one may.
  EXPECT_EQ(stats, (std::set<std::string>{"HARVEST_RADIUS", "SPEED"}));
}

}  // namespace
