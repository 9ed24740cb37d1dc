/*
 * Checks the triggers that scripts create and the systems that fire them. Running a trigger script
 * yields a meta entity with a condition component, and the matching system marks it as triggered
 * once the condition holds. A plain trigger loses its condition when it fires, while an event
 * trigger keeps it and can fire again. The last test chains this to the material system, where a
 * level change makes the world's plant script decide which plants are locked. The triggered mark
 * lasts one frame, so tests clear it between steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/script/VelkScript.h"
#include "game/world/level/MaterialChangeSystem.h"
#include "game/world/level/WorldScriptFunctions.h"
#include "game/world/triggers/OnItemsTriggerSystem.h"
#include "game/world/triggers/OnPlayerLevelTriggerSystem.h"
#include "game/world/triggers/OnProductPurchasedTriggerSystem.h"
#include "game/world/triggers/TriggerScriptFunctions.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "generated/game/world/triggers/triggers.ecs.h"
#include "platform/entities/Group.h"
#include "support/EngineFixture.h"

namespace {

class TriggerSystemsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    contexts.Reset();
    // Script text is resolved by these names, so they must be registered before Trigger parses
    // anything or the plant script runs.
    VelkScript::Registry().AddFunction<OnPlayerLevelTriggerVSF>("OnPlayerLevelTrigger");
    VelkScript::Registry().AddFunction<OnItemsTriggerVSF>("OnItemsTrigger");
    VelkScript::Registry().AddFunction<OnProductPurchasedTriggerVSF>("OnProductPurchasedTrigger");
    VelkScript::Registry().AddFunction<GetPlayerLevelVSF>("GetPlayerLevel");
    VelkScript::Registry().AddFunction<RandomMaterialsVSF>("RandomMaterials");
  }
  void TearDown() override {
    contexts.Reset();
    EngineTest::TearDown();
  }

  MetaEntity* Trigger(const std::string& text) {
    // The script hands back a plain entity pointer. The downcast is unchecked and holds only
    // because these trigger scripts create their entities in the meta context.
    return static_cast<MetaEntity*>(VelkScript::ParseFunction(text)->Execute(nullptr).As<entities::Entity*>());
  }
  // What the meta cleanup does at the end of a frame.
  void EndFrame() {
    // The entities are gathered in a vector first, because clearing the flag takes each one out of
    // the very group being walked.
    std::vector<MetaEntity*> fired;
    for (MetaEntity* e : contexts.meta().GetGroup(MetaMatcher::Triggered()).GetEntities(fired)) e->isTriggered(false);
  }

  Contexts& contexts = Contexts::sharedInstance();
};

TEST_F(TriggerSystemsTest, APlainLevelTriggerFiresOnceAndAnEventTriggerAtEveryLevelUp) {
  // Level 12 is already past the 10 asked for, so the plain trigger fires on the first run without
  // any level-up.
  contexts.meta().SetPlayerLevel(12);
  OnPlayerLevelTriggerSystem system(contexts);
  system.Initialize();
  MetaEntity* plain = Trigger(R"(#OnPlayerLevelTrigger("level":10))");
  MetaEntity* event = Trigger(R"(#OnPlayerLevelTrigger("level":-1))");
  event->isEventTrigger(true);
  system.Execute();
  EXPECT_TRUE(plain->isTriggered());
  EXPECT_FALSE(plain->hasOnPlayerLevelTrigger());
  EXPECT_TRUE(event->isTriggered());
  EXPECT_TRUE(event->hasOnPlayerLevelTrigger());
  // At 13 and 14 the event trigger fires anew. The plain one would still meet its level but lost
  // its condition at the first firing, so it stays quiet.
  for (int level = 13; level <= 14; ++level) {
    // The old mark has to go first, or the checks could not tell a new firing from the last one.
    EndFrame();
    system.Execute();  // nothing changed: nothing fires
    EXPECT_FALSE(event->isTriggered());
    contexts.meta().ReplacePlayerLevel(level);
    system.Execute();
    EXPECT_TRUE(event->isTriggered()) << level;
    EXPECT_FALSE(plain->isTriggered());
  }
}

TEST_F(TriggerSystemsTest, ALevelTriggerAboveThePlayerWaitsForTheLevel) {
  contexts.meta().SetPlayerLevel(2);
  OnPlayerLevelTriggerSystem system(contexts);
  MetaEntity* trigger = Trigger(R"(#OnPlayerLevelTrigger("level":3))");
  system.Execute();
  EXPECT_FALSE(trigger->isTriggered());
  // Reaching exactly the level asked for is enough: 3 fires a trigger for 3.
  contexts.meta().ReplacePlayerLevel(3);
  system.Execute();
  EXPECT_TRUE(trigger->isTriggered());
}

TEST_F(TriggerSystemsTest, ItemAndPurchaseTriggersFireWhenTheirConditionComesTrue) {
  OnItemsTriggerSystem items(contexts);
  OnProductPurchasedTriggerSystem purchases(contexts);
  MetaEntity* pet = Trigger(R"(#OnItemsTrigger("type":"Pet"))");
  MetaEntity* bought = Trigger(R"(#OnProductPurchasedTrigger("id":"starter_pack"))");
  // Both systems run once with no pet and no purchase, which shows that creating a trigger does
  // not fire it.
  items.Execute();
  purchases.Execute();
  EXPECT_FALSE(pet->isTriggered() || bought->isTriggered());

  MetaEntity* item = contexts.meta().CreateEntity();
  item->AddItemType("Pet");
  item->AddItem(0, 1, ItemRarity{});
  PurchasedProductsComponent record{};
  // A default entry under the product's id is enough, so it is the key in the record that counts
  // as the purchase.
  record.products["starter_pack"] = {};
  contexts.meta().SetPurchasedProducts(record.products, record.expiredProducts);
  items.Execute();
  purchases.Execute();
  EXPECT_TRUE(pet->isTriggered() && !pet->hasOnItemsTrigger());
  EXPECT_TRUE(bought->isTriggered() && !bought->hasOnProductPurchasedTrigger());
}

TEST_F(TriggerSystemsTest, MaterialChangeUnlocksAndRelocksByThePlantScript) {
  // The script takes the player's level through a nested call, so the same text gives a different
  // list of plants after each level change.
  ASSERT_TRUE(ConfigManager::LoadJsonData(R"json({
    "a": {"PlantConfig": {"spawnChance": 1}}, "b": {"PlantConfig": {"spawnChance": 1}},
    "w": {"WorldConfig": {"spawnPlantFuncScript":
          "#RandomMaterials(\"ids\":[\"a\",\"b\"],\"materialLevel\":1,\"level\":#GetPlayerLevel())"}}})json"));
  contexts.game().SetWorld("w");
  contexts.meta().SetPlayerLevel(1);
  std::vector<MetaEntity*> plants;
  // The third plant has neither a config nor a place in the script's ids, unlike the other two.
  for (const char* id : {"a", "b", "gone"}) {
    MetaEntity* plant = contexts.meta().CreateEntity();
    plant->isPlant(true);
    plant->AddUniqueId(id);
    plant->AddLevel(4);
    plants.push_back(plant);
  }
  OnPlayerLevelTriggerSystem triggers(contexts);
  MaterialChangeSystem system(contexts);
  MetaEntity* listener = contexts.meta().CreateEntity();
  // The listener is put together by hand: the level trigger marks it, and the MaterialChange flag
  // lets the material system recognize it as its own.
  listener->isMaterialChange(true);
  listener->AddOnPlayerLevelTrigger(-1);
  listener->isEventTrigger(true);

  struct Step {
    int level;
    bool bLocked;
  };
  // Level 2 unlocks b and going back to 1 locks it again, so the lock follows the current level in
  // both directions, while a stays open throughout.
  for (const Step& step : std::vector<Step>{{2, false}, {1, true}}) {
    EndFrame();
    contexts.meta().ReplacePlayerLevel(step.level);
    // The trigger system goes first, since the material system acts on the mark it leaves in the
    // same frame.
    triggers.Execute();
    system.Execute();
    EXPECT_FALSE(plants[0]->isLocked());
    EXPECT_EQ(plants[1]->isLocked(), step.bLocked) << step.level;
    // Locking leaves the plant's own level alone, so its progress is still there when it unlocks.
    EXPECT_EQ(plants[1]->level().value, 4);
  }
  // A kind the script no longer lists counts as locked, and says so.
  EXPECT_TRUE(plants[2]->isLocked());
  EXPECT_TRUE(log.Contains("does not list the plant gone"));
}

}  // namespace
