/*
 * Loads the Combat, World and Island data and follows companion items through it: from the item to
 * its passive effect, from the effect's function to an npc id, and from that npc to its prefab. A
 * second test runs the reward function of an island level and then EquipItemSystem, and checks
 * which slot the granted worker takes. Both work on the shared contexts, which the fixture resets
 * before loading and again afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/scripting/ScriptFunctionTable.h"
#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "game/combat/items/EquipItemSystem.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/combat/item_effects/item_effects.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/island/building_unlocks/building_unlocks.ecs.h"
#include "generated/game/world/pets/pets.ecs.h"
#include "generated/game/world/workers/workers.ecs.h"
#include "support/EngineFixture.h"

namespace {

// The shipped pet and workers, and the island level whose reward is a chest
// of workers.
class DefaultCompanions : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Contexts::sharedInstance().Reset();
    ScriptFunctionTable::RegisterAll();
    // A file that does not load ends the set-up here with its name in the message, and the test
    // body is then not run.
    for (const char* file : {"Data/Combat", "Data/World", "Data/Island"})
      ASSERT_TRUE(ConfigManager::LoadJsonFile(file).has_value()) << file;
  }
  void TearDown() override {
    Contexts::sharedInstance().Reset();
    EngineTest::TearDown();
  }
};

TEST_F(DefaultCompanions, EveryCompanionItemNamesAnNpcWithAViewInAPreview) {
  struct Case {
    const char* item;
    const char* type;
    const char* npc;
    bool starter;
  };
  // The last column marks the items that carry a default skin, dog and farmhand. Farmhand and
  // digger lead to the same npc, worker, so npc ids need not be unique among items.
  for (const Case& c :
       {Case{"dog", "Pet", "pet_dog", true}, Case{"farmhand", "Worker", "worker", true},
        Case{"digger", "Worker", "worker", false}, Case{"gardener", "Worker", "worker_special", false}}) {
    ConfigEntity* item = ConfigManager::GetConfig(c.item);
    ASSERT_NE(item, nullptr) << c.item;
    EXPECT_EQ(item->itemConfig().type, c.type);
    EXPECT_EQ(item->hasDefaultSkin(), c.starter) << c.item;
    ConfigEntity* effect = ConfigManager::GetConfig(item->itemConfig().passiveEffect);
    ASSERT_NE(effect, nullptr) << c.item;
    // No owned item stands behind this call: the effect runs as a sandbox with a made-up item
    // name, and its result is read as the npc's id.
    FunctionData preview;
    preview.isSandbox = true;
    preview.item = "preview";
    EXPECT_EQ(effect->itemEffectConfig().effectFunction->Execute(&preview).As<std::string>(), c.npc);
    ConfigEntity* npc = ConfigManager::GetConfig(c.npc);
    ASSERT_NE(npc, nullptr);
    // One check serves both kinds, as the npc of a pet and that of a worker carry different
    // components.
    EXPECT_TRUE(npc->hasPetConfig() || npc->hasWorkerConfig()) << c.npc;
    EXPECT_FALSE(npc->prefab().path.empty()) << c.npc;
  }
}

TEST_F(DefaultCompanions, TheSecondIslandLevelGivesANewWorkerThatEquipsItself) {
  MetaContext& meta = Contexts::sharedInstance().meta();
  EquipItemSystem equip(Contexts::sharedInstance());
  MetaEntity* starter = meta.CreateEntity();
  starter->AddConfigId("farmhand");
  starter->AddUniqueId("starter");
  // The starter worker already sits in slot 0, so a worker equipped later has to take another
  // slot.
  starter->AddItem(1, 1, ItemRarity::Common);
  starter->AddItemType("Worker");
  starter->AddEquippedItem("Worker", 0);
  // Owned since the level-up to 4, so worker grants give what they name.
  MetaEntity* tool = meta.CreateEntity();
  tool->AddConfigId("dv_test_item_tool_1");
  tool->AddItem(1, 1, ItemRarity::Common);

  const auto& rows = ConfigManager::GetConfig("dv_building_unlocks_main")->buildingUnlockConfig().unlocks;
  // The size is checked first because the second level is read by index, as row 1.
  ASSERT_GE(rows.size(), 2u);
  ASSERT_EQ(rows[1].rewardFunctions.size(), 1u);
  FunctionData data;
  rows[1].rewardFunctions[0]->Execute(&data);
  MetaEntity* digger = ContextsExtensions::GetEntitiesWithConfigId(meta, "digger").First();
  ASSERT_NE(digger, nullptr);
  EXPECT_EQ(digger->item().piece, 3);
  // One pass is enough: digger ends in slot 1 and the starter keeps slot 0, so the new worker
  // joins the old one and does not replace it.
  equip.Execute();
  ASSERT_TRUE(digger->hasEquippedItem());
  EXPECT_EQ(digger->equippedItem().slotIndex, 1);
  EXPECT_EQ(starter->equippedItem().slotIndex, 0);
}

}  // namespace
