/*
 * Takes one tool through grant, equip and upgrade, and checks the analytics events that come out.
 * Granting reports at once, while equipping and upgrading happen when their systems execute. The
 * events are read back from the log, so logging has to be on, and the log is cleared before a
 * stage whose events are counted afresh.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ServicesTestFixture.h"
#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"
#include "game/combat/items/EquipItemSystem.h"
#include "game/combat/items/ItemExtensions.h"
#include "game/combat/items/UpgradeItemSystem.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "save/SaveService.h"
#include "support/AnalyticsEvents.h"
#include "support/Currencies.h"

namespace {

using testing_support::ServicesTest;

// The item operations with the real analytics handler, whose events the log
// catches.
class ItemServicesTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    Dbg::isLoggable = true;
    contexts.Reset();
    AppServices::Initialize();
    GameServices::Initialize();
    // The Tool type points to its rarity chain and its upgrade costs by config id. Four costs of
    // 10 gold cover the steps from level 1 to the maximum of 5.
    ConfigManager::LoadJsonData(R"({
      "general_items": {"GeneralItemData": {"itemType": {"Tool": {"rarityData": "chain", "upgradeData": "levels"}}}},
      "chain": {"RarityData": {"rarities": {"Common": {"maxLevel": 5, "nextRarity": "Rare"}, "Rare": {"maxLevel": 5}}}},
      "levels": {"ItemUpgradeConfig": {"levels": [{"cost": 10, "currency": "gold"}, {"cost": 10, "currency": "gold"},
                                                     {"cost": 10, "currency": "gold"}, {"cost": 10, "currency": "gold"}]}},
      "dv_test_item_tool_1": {"ItemConfig": {"type": "Tool", "autoEquip": true}},
      "rake": {"ItemConfig": {"type": "Tool"}}
    })");
    log.Clear();
  }
  void TearDown() override {
    GameServices::Destroy();
    AppServices::Destroy();
    contexts.Reset();
    Dbg::isLoggable = false;
    ServicesTest::TearDown();
  }
  std::vector<Json> Events(const std::string& key) const { return testing_support::AnalyticsEvents(log, key); }

  Contexts& contexts = Contexts::sharedInstance();
};

TEST_F(ItemServicesTest, GrantsEquipsAndUpgradesAreReportedAsGearEvents) {
  MetaContext& meta = contexts.meta();
  EquipItemSystem equip(contexts);
  // A rake is requested, but the unforced first grant hands out the other tool, so the checks
  // below use that id.
  MetaEntity* tool = ItemExtensions::CreateItem(meta, "rake", ItemRarity::Rare, false);
  ASSERT_EQ(tool->configId().id, "dv_test_item_tool_1") << "the first unforced grant";
  // Granting an item already owned returns the existing entity and makes no second one, though it
  // still writes a collect event.
  EXPECT_EQ(ItemExtensions::CreateItem(meta, "dv_test_item_tool_1", ItemRarity::Rare, false), tool);
  // The tool's configuration has autoEquip set, so running the system is enough to equip it
  // without a request.
  equip.Execute();

  std::vector<Json> gear = Events("gear_system");
  ASSERT_EQ(gear.size(), 3u);
  EXPECT_EQ(gear[0]["type"], "collect");
  // The items field is a string that itself holds JSON; parsing both sides keeps key order and
  // spacing out of the comparison.
  EXPECT_EQ(Json::parse(gear[0]["items"].get<std::string>()),
            Json::parse(R"([{"item_id": "dv_test_item_tool_1", "item_level": 1, "item_rarity": "Rare"}])"));
  EXPECT_EQ(gear[1]["type"], "collect") << "a duplicate is reported too";
  EXPECT_EQ(gear[2]["type"], "equip");

  // At 10 gold a step, 20 gold takes the tool from level 1 to 3, so the money runs out before the
  // maximum of 5 is reached.
  testing_support::MakeCurrency(contexts, "gold", 20);  // two levels
  log.Clear();
  UpgradeItemSystem upgrade(contexts);
  // A single request keeps upgrading while the gold lasts. Each of the two steps writes its own
  // spend event, but the run as a whole writes one gear event.
  tool->AddUpgradeItem(true);
  upgrade.Execute();
  EXPECT_EQ(tool->item().level, 3);
  const std::vector<Json> spent = Events("econ_spend");
  ASSERT_EQ(spent.size(), 2u);
  EXPECT_EQ(spent[0]["type"], "item_upgrade");
  EXPECT_EQ(spent[0]["item_id"], "dv_test_item_tool_1");
  gear = Events("gear_system");
  ASSERT_EQ(gear.size(), 1u);
  EXPECT_EQ(gear[0]["type"], "upgrade");
}

}  // namespace
