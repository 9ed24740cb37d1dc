/*
 * Runs PlayerDataLoader against a small JSON configuration and hand-written save records, then
 * checks the entities, log lines and stored text that come out. The usual path is to put a record
 * under meta_data in the recording store, call Load, and look at the shared Contexts; Load answers
 * true when a stored player was restored and false when a new one was started. The contexts are
 * one singleton, so the fixture resets them around a test and table tests clear the player's
 * entities before a row. The functions that the configuration names in its scripts have to be
 * registered before a load runs them. Where the written form matters, the record is saved again
 * and parsed back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestStores.h"
#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptValue.h"
#include "framework/script/VelkScript.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"
#include "game/combat/items/ItemExtensions.h"
#include "game/player/PlayerDataLoader.h"
#include "generated/ConfigContext.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/QuestContext.h"
#include "generated/QuestEntity.h"
#include "generated/QuestMatcher.h"
#include "generated/core/airdrop/airdrop.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/core/unlocks/unlocks.ecs.h"
#include "generated/game/combat/dungeons/dungeons.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/island/boosters/boosters.ecs.h"
#include "generated/game/island/production/production.ecs.h"
#include "generated/game/island/production_booster/production_booster.ecs.h"
#include "generated/game/map/map_progression/map_progression.ecs.h"
#include "generated/game/shop/funds/funds.ecs.h"
#include "generated/game/shop/reward_progression/reward_progression.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "generated/game/tasks/tasks/tasks.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "generated/game/world/orders/orders.ecs.h"
#include "generated/screens/energy/energy.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/entities/Group.h"
#include "save/GameSaveData.h"
#include "save/SaveService.h"
#include "save/StateDump.h"
#include "save/persistence/CorePersistenceService.h"
#include "support/EngineFixture.h"

namespace {

using testing_support::RecordedReports;
using testing_support::RecordingStore;

// Load-time scripts: one makes a task, one a meta entity, one fails.
class TestMakeTask final : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData* data) const override {
    // The chain index goes in as the task's first value, its current count, with 10 as the goal.
    // It stays 0 when the script gets no argument data, which is why a freshly made plain_task is
    // expected to start at 0.
    QuestEntity* task = Contexts::sharedInstance().quest().CreateEntity();
    int32_t chain = 0;
    if (data != nullptr) data->GetArg("chain_index", chain);
    task->AddTask(chain, 10);
    return ScriptValue(static_cast<entities::Entity*>(task));
  }
};
class TestMakeMeta final : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData*) const override {
    return ScriptValue(static_cast<entities::Entity*>(Contexts::sharedInstance().meta().CreateEntity()));
  }
};
class TestMakeNothing final : public AbstractVelkScriptFunction {
 public:
  // An empty value takes a different path from a throw: the loader reports that the script made no
  // trigger, not that it failed.
  ScriptValue Execute(FunctionData*) const override { return ScriptValue(); }
};
class TestFail final : public AbstractVelkScriptFunction {
 public:
  // The loader puts this message at the end of its own warning, and the tests look for it there,
  // so the wording must stay in step with them.
  ScriptValue Execute(FunctionData*) const override { throw std::runtime_error("the script broke"); }
};

// 2026-01-01T00:00:00Z, the test clock's start.
constexpr const char* kPlayerDataLoaderConfig = R"json({
  "gold": {"CurrencyConfig": {"initialAmount": 100}},
  "energy": {"CurrencyConfig": {"initialAmount": 20},
             "CurrencyRechargeConfig": {"max": 20, "duration": 300, "amount": 1}},
  "dungeon_chest_key": {"CurrencyConfig": {"initialAmount": 0}},
  "energy_config": {"EnergyConfig": {"adEnergyChances": 3, "adEnergyChanceResetCronStr": "0 0 * * *"}},
  "airdrop_config": {"AirdropConfig": {"airdropStartEpoch": 1767225600, "airdropDuration": 600}},
  "kitchen": {"ProducerConfig": {"products": ["juice"], "initialPurchasedSlots": [true, false]}},
  "bakery": {"ProducerConfig": {"products": ["bread"], "initialPurchasedSlots": [true, true, false]}},
  "tool_a": {"ItemConfig": {"type": "Tool"}},
  "tool_b": {"ItemConfig": {"type": "Tool"}},
  "hat": {"ItemConfig": {"type": "Hat"}, "DefaultSkin": {"create": true, "equip": true}},
  "skin_without_item": {"DefaultSkin": {"create": true, "equip": true}},
  "skin_not_made": {"ItemConfig": {"type": "Hat"}, "DefaultSkin": {"create": false}},
  "chain_task": {"TaskConfig": {"script": "#TestMakeTask()", "isChain": true, "taskAmount": 5}},
  "endless_task": {"TaskConfig": {"script": "#TestMakeTask()", "isChain": true, "taskAmount": -1}},
  "plain_task": {"TaskConfig": {"script": "#TestMakeTask()", "isChain": false, "taskAmount": 1}},
  "daily_tasks": {"TasksConfig": {"tasks": ["plain_task", "chain_task"]}},
  "fund_ok": {"FundConfig": {"levels": {}, "trigger": "#TestMakeMeta()"}},
  "fund_bad": {"FundConfig": {"levels": {}, "trigger": "#TestFail()", "init": "#TestFail()"}},
  "fund_none": {"FundConfig": {"levels": {}, "trigger": "#TestMakeNothing()"}},
  "event_ok": {"InGameEventConfig": {"unlockFuncScript": "#TestMakeMeta()"}},
  "event_none": {"InGameEventConfig": {"unlockFuncScript": "#TestFail()"}},
  "event_over": {"InGameEventConfig": {"unlockFuncScript": "#TestMakeMeta()"},
                 "LiveInGameEventConfig": {"startDateEpoch": 1767000000, "duration": 60}},
  "general_items": {"GeneralItemData": {"itemType": {"Gear": {"rarityData": "gear_chain"},
                                                    "Plate": {"rarityData": "plate_chain"}}}},
  "gear_chain": {"RarityData": {"rarities": {"Common": {"nextRarity": "Rare"}, "Rare": {}}}},
  "sword": {"ItemConfig": {"type": "Gear"}},
  "plate_chain": {"RarityData": {"rarities": {"Common": {"nextRarity": "Rare"}, "Rare": {"nextRarity": "Legendary"},
                                               "Legendary": {"nextRarity": "Legendary2"}, "Legendary2": {}}}},
  "plate": {"ItemConfig": {"type": "Plate"}},
  "rare_plate": {"ItemConfig": {"type": "Plate", "minRarity": "Rare"}},
  "treasure_mine_ticket": {"CurrencyConfig": {"initialAmount": 0}},
  "mine_event": {"InGameEventConfig": {"entranceFeeCurrency": "treasure_mine_ticket", "entranceFeeAmount": 1}},
  "token_piece_seed": {"CurrencyConfig": {"initialAmount": 0}, "TokenPieceConfig": {"requiredPieces": 10}},
  "free_pack": {"ShopProductConfig": {}, "FreeShopProductConfig": {"amount": 2}},
  "gem_pack": {"ShopProductConfig": {}, "FreeShopProductConfig": {"amount": 1}}
})json";

// Fixture that joins the loader to a recording store, a report recorder and a set of completed
// flows. The services hold raw pointers into the fixture, so creation, reset and member order all
// matter here.
class PlayerDataLoaderTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A static flag that would outlive the test, so TearDown lowers it again. Many tests below
    // assert on log lines.
    Dbg::isLoggable = true;
    // Emptied before the configuration is loaded, so that entities left in the singleton by an
    // earlier test cannot mix with this one's.
    contexts.Reset();
    VelkScript::AddFunction<TestMakeTask>("TestMakeTask");
    VelkScript::AddFunction<TestMakeMeta>("TestMakeMeta");
    VelkScript::AddFunction<TestFail>("TestFail");
    VelkScript::AddFunction<TestMakeNothing>("TestMakeNothing");
    ConfigManager::LoadJsonData(kPlayerDataLoaderConfig);
    corePtr = std::make_unique<CorePersistenceService>(&store);
    // Takes plain pointers to the store, the core service and the reports, so all three have to
    // outlive it. The two null arguments are collaborators these tests do without.
    savePtr = std::make_unique<SaveService>(&store, corePtr.get(), nullptr, nullptr, &reports);
  }
  void TearDown() override {
    // The save service goes first because it was given a pointer to the core service.
    savePtr.reset();
    corePtr.reset();
    contexts.Reset();
    Dbg::isLoggable = false;
    EngineTest::TearDown();
  }

  // A new loader is built for each call, so nothing carries over between two loads except what
  // sits in the contexts, the save service and the store.
  bool Load() { return PlayerDataLoader(contexts, *savePtr, flows).Load(); }
  // Writes straight into the store's map, past the save service, so a test can plant text that is
  // no valid record at all.
  void StoreRecord(const std::string& text) { store.values["meta_data"] = text; }
  // The player's entities gone, the configuration kept: a second start.
  void FreshPlayerContexts() {
    // Only the meta and quest contexts are emptied. Entities of the game and config contexts carry
    // over into the next row of a table test, including a configuration entity that a row has
    // destroyed.
    contexts.meta().DestroyAllEntities();
    contexts.quest().DestroyAllEntities();
  }
  // Null means that no entity has the id, which the tests use to check that something was dropped.
  MetaEntity* Meta(const std::string& id) { return ContextsExtensions::GetEntityWithUniqueId(contexts.meta(), id); }
  // Counts the log lines holding the fragment, one per line however often it occurs in it. Tests
  // use it instead of log.Contains where exactly one warning is wanted, since Contains cannot tell
  // one from two.
  int Lines(const std::string& fragment) {
    const std::vector<std::string> texts = log.texts();
    return static_cast<int>(std::count_if(texts.begin(), texts.end(),
                                          [&](const std::string& t) { return t.find(fragment) != std::string::npos; }));
  }
  // The player's record as the next save writes it.
  Json Saved() {
    // The flag is up only for the length of the save, so a row that follows loads with it down
    // again. Parsing the stored text, not the live entities, is what lets a test see the values as
    // written; at() throws if the save stored nothing.
    savePtr->isGameLaunched = true;
    savePtr->SaveMeta(true);
    savePtr->isGameLaunched = false;
    return Json::parse(store.values.at("meta_data"));
  }
  // The order is whatever the group gives, so callers pick tasks by their configuration id or sort
  // what they collect.
  std::vector<QuestEntity*> Tasks() {
    std::vector<QuestEntity*> tasks;
    for (QuestEntity* task : contexts.quest().GetGroup(QuestMatcher::Task()).GetEntities<QuestEntity>())
      tasks.push_back(task);
    return tasks;
  }

  Contexts& contexts = Contexts::sharedInstance();
  // Declared ahead of the services because they keep a pointer to it, and members are destroyed in
  // reverse order.
  RecordingStore store;
  RecordedReports reports;
  std::set<std::string> completedFlows;
  // Looks into completedFlows when it is called, not when it is made, so a test can change the set
  // between two loads.
  PlayerDataLoader::FlowCompleted flows = [this](const std::string& id) { return completedFlows.contains(id); };
  std::unique_ptr<CorePersistenceService> corePtr;
  // Comes after corePtr, so that plain member destruction would also take the save service before
  // the service it points to.
  std::unique_ptr<SaveService> savePtr;
};

TEST_F(PlayerDataLoaderTest, ANewPlayerGetsTheDefaults) {
  // Nothing was stored, so the load answers false and everything below comes from defaults and the
  // configuration.
  EXPECT_FALSE(Load());
  MetaContext& meta = contexts.meta();
  // The amounts are the initialAmount values of the configuration. Of the three, only energy has a
  // CurrencyRechargeConfig, so it alone must be rechargeable.
  for (const auto& [id, amount] : {std::pair{"gold", 100.0}, {"energy", 20.0}, {"dungeon_chest_key", 0.0}}) {
    SCOPED_TRACE(id);
    ASSERT_NE(Meta(id), nullptr);
    EXPECT_EQ(Meta(id)->currency().amount, amount);
    EXPECT_EQ(Meta(id)->isCurrencyRechargable(), std::string(id) == "energy");
  }
  ASSERT_TRUE(Meta("energy")->hasEnergyAdChance());
  // Strictly after now, which is itself a midnight.
  EXPECT_EQ(Meta("energy")->energyAdChance().resetDate, DateTime::ParseIso("2026-01-02T00:00:00Z"));
  // The 3 is adEnergyChances of energy_config; gold gets no such component.
  EXPECT_EQ(Meta("energy")->energyAdChance().adChances, 3);
  EXPECT_FALSE(Meta("gold")->hasEnergyAdChance());
  EXPECT_EQ(meta.playerLevel().currentLevel, 1);
  EXPECT_EQ(meta.currentLevel().value, 1);
  // Minus one lies before the first index, 0, so a new player does not count as having unlocked
  // skill 0. The chain offer index below starts the same way.
  EXPECT_EQ(meta.heroUpgrades().lastUnlockedSkillIndex, -1);
  EXPECT_EQ(meta.stats().data.lastChainOfferIndex, -1);
  EXPECT_TRUE(meta.isIntro());
  EXPECT_TRUE(meta.hasPurchasedProducts());
  // Counted by hand while each preset is checked: three empty presets, with index 0 alone
  // equipped.
  int presets = 0;
  for (const MetaEntity* preset : meta.GetGroup(MetaMatcher::ItemPreset()).GetEntities<MetaEntity>()) {
    ++presets;
    EXPECT_TRUE(preset->itemPreset().items.empty());
    EXPECT_EQ(preset->isEquippedItemPreset(), preset->itemPreset().index == 0);
  }
  EXPECT_EQ(presets, 3);
  EXPECT_EQ(meta.seedRain().state, BoosterState::READY);
  EXPECT_EQ(meta.giantBooster().state, BoosterState::READY);
  EXPECT_EQ(meta.doubleSeed().state, BoosterState::READY);
  // The three boosters above are the whole group, so no extra booster entity was made.
  EXPECT_EQ(meta.GetGroup(MetaMatcher::Booster()).count(), 3u);
  EXPECT_EQ(meta.dungeonProgression().currentLevel, 1);
  const MetaEntity* dungeon = meta.dungeonProgressionEntity();
  ASSERT_TRUE(dungeon->hasDungeonTicket());
  // The ticket's next date follows the same rule as the energy reset: the clock stands on a
  // midnight, and the date is the following one.
  EXPECT_EQ(dungeon->dungeonTicket().nextDate, *DateTime::ParseIso("2026-01-02T00:00:00Z"));
  EXPECT_TRUE(dungeon->dungeonTicket().hasFree);
  EXPECT_EQ(meta.mapProgression().currentIndex, 0);
  EXPECT_EQ(meta.mapProgression().progression, 0);
  EXPECT_TRUE(meta.metaFeatureUnlock().unlockedFeatures.empty());
  // airdropStartEpoch is exactly the test clock's start, yet the state is still EventNotStarted:
  // the load makes the timer but does not move it into the event.
  EXPECT_EQ(meta.airdropTimer().currentState, AirdropState::EventNotStarted);
}

TEST_F(PlayerDataLoaderTest, TheConfigurationScriptsRunOnceEachAndABadOneIsSkipped) {
  // The answer is not checked here; the test looks only at what the configuration's scripts left
  // behind.
  Load();
  MetaContext& meta = contexts.meta();
  EXPECT_EQ(ContextsExtensions::GetEntitiesWithInGameEventTrigger(meta, "event_ok").size(), 1u);
  // The script of event_none is the throwing one, so the event gets no trigger and the load goes
  // on to the rest.
  EXPECT_EQ(ContextsExtensions::GetEntitiesWithInGameEventTrigger(meta, "event_none").size(), 0u);
  // This event's script would succeed. It started 225600 seconds before the test clock and its
  // duration is 60, so the ended window is what keeps a trigger from being made.
  EXPECT_EQ(ContextsExtensions::GetEntitiesWithInGameEventTrigger(meta, "event_over").size(), 0u) << "it ended";
  EXPECT_TRUE(log.Contains("Event trigger created event_ok"));
  EXPECT_TRUE(log.Contains("The unlock script of event_none failed and was skipped: the script broke"));
  // fund_bad has the throwing script both as trigger and as init; this line is about the trigger,
  // and a later test with a restored fund covers the init script.
  EXPECT_TRUE(log.Contains("The fund trigger script of fund_bad failed and was skipped"));
  EXPECT_TRUE(log.Contains("The trigger script of fund_none made no trigger; the fund is skipped"));
  // A trigger of fund_ok adds 1 and one of another fund adds 100, so a sum of 1 proves both that
  // it was made once and that no other fund got one.
  int fundTriggers = 0;
  for (const MetaEntity* trigger : meta.GetGroup(MetaMatcher::FundTrigger()).GetEntities<MetaEntity>())
    fundTriggers += trigger->fundTrigger().id == "fund_ok" ? 1 : 100;
  EXPECT_EQ(fundTriggers, 1);
  // This entry asks for a default skin but has no ItemConfig to make an item from, so it ends in a
  // warning.
  EXPECT_TRUE(log.Contains("The default skin skin_without_item was not created"));
  // The opposite case: an ItemConfig is there, but create is false, so no item may appear.
  EXPECT_EQ(ContextsExtensions::GetEntitiesWithConfigId(meta, "skin_not_made").size(), 0u);
  // The default skin: created once, equipped in its type's first slot.
  const auto& hats = ContextsExtensions::GetEntitiesWithConfigId(meta, "hat");
  // Asserted before the set's first element is read, as begin() of an empty set must not be
  // dereferenced.
  ASSERT_EQ(hats.size(), 1u);
  const MetaEntity* hat = *hats.begin();
  ASSERT_TRUE(hat->hasEquippedItem());
  EXPECT_EQ(hat->equippedItem().slotId, "Hat");
  EXPECT_EQ(hat->equippedItem().slotIndex, 0);
  EXPECT_EQ(hat->item().rarity, ItemRarity::Common);
}

TEST_F(PlayerDataLoaderTest, ASavedPlayerLoadsBackIntoFreshContextsAsTheSameDump) {
  Load();
  MetaContext& meta = contexts.meta();
  // A little play: what the intro and the equipment would change.
  meta.isIntro(false);
  for (MetaEntity* item : meta.GetGroup(MetaMatcher::EquipItem()).GetEntities<MetaEntity>()) item->RemoveEquipItem();
  // Both new values differ from the defaults, 100 gold and level 1. A second load that fell back
  // to a new player would therefore fail the comparison at the end.
  Meta("gold")->ReplaceCurrency(250);
  meta.ReplacePlayerLevel(4);
  savePtr->isGameLaunched = true;
  savePtr->SaveMeta(true);
  // Taken right after the save, with nothing changed in between, so it describes the same state as
  // the stored record. The indent puts each member on its own line, which makes a failed
  // comparison readable.
  const std::string before = MetaDump(meta).dump(2);

  FreshPlayerContexts();
  EXPECT_TRUE(Load());
  // The catch-up of a saved player asks the repeating offers to refresh; the
  // request is not part of the player.
  std::vector<MetaEntity*> requests;
  // Copied into a vector first, because destroying the requests changes the group they come from.
  meta.GetGroup(MetaMatcher::RefreshRepeatingOffers()).GetEntities(requests);
  EXPECT_EQ(requests.size(), 1u);
  for (MetaEntity* request : requests) request->Destroy();
  EXPECT_EQ(MetaDump(meta).dump(2), before);
}

TEST_F(PlayerDataLoaderTest, TheLoadCorrectsOlderRecords) {
  // One stored record and the check to run on the meta context after loading it.
  struct Case {
    const char* name;
    std::string record;
    std::function<void(MetaContext&)> check;
  };
  // The first row stores a plant count of 0, so the load derives it from the totals as 7 - 2 = 5;
  // the second stores 1, which stays although it does not match the totals. With the boosted spawn
  // time, the map's index 3 wins over the flag, and the flag alone gives index 0. In the row of
  // unequipped presets the record holds 1 and 2, and the flag goes to 1, the first stored, not to
  // the missing preset 0.
  const std::vector<Case> cases = {
      {"plant orders from the totals",
       R"({"appVersion": "0.1.0", "statsData": {"completedOrderAmount": 7, "completedProductOrderAmount": 2,
           "completedPlantOrderAmount": 0}})",
       [](MetaContext& m) { EXPECT_EQ(m.stats().data.completedPlantOrderAmount, 5); }},
      {"plant orders kept",
       R"({"appVersion": "0.1.0", "statsData": {"completedOrderAmount": 7, "completedProductOrderAmount": 2,
           "completedPlantOrderAmount": 1}})",
       [](MetaContext& m) { EXPECT_EQ(m.stats().data.completedPlantOrderAmount, 1); }},
      {"the boosted spawn time map beats the flag",
       R"({"appVersion": "0.1.0", "hasBoostedSpawnTime": true, "boostedSpawnTime": {"BoostedSpawnTime": {"index": 3}}})",
       [](MetaContext& m) { EXPECT_EQ(m.boostedSpawnTime().index, 3); }},
      {"the older flag alone", R"({"appVersion": "0.1.0", "hasBoostedSpawnTime": true})",
       [](MetaContext& m) { EXPECT_EQ(m.boostedSpawnTime().index, 0); }},
      {"a restored currency is initialised",
       R"({"appVersion": "0.1.0", "currencies": [{"Currency": {"amount": 3}, "UniqueId": {"id": "energy"}}]})",
       [this](MetaContext& m) {
         EXPECT_EQ(Meta("energy")->currency().amount, 3);
         // The record stores only the amount. That energy can recharge is taken from its
         // configuration again, so a restored currency needs the same set-up as a new one.
         EXPECT_TRUE(Meta("energy")->isCurrencyRechargable());
         EXPECT_EQ(Meta("gold")->currency().amount, 100) << "a currency the record lacks starts new";
         // Having a record at all is enough for the player not to be in the intro.
         EXPECT_FALSE(m.isIntro());
       }},
      {"two equipped presets keep one",
       R"({"appVersion": "0.1.0", "itemPresets": [{"ItemPreset": {"index": 0}},
           {"ItemPreset": {"index": 1}, "EquippedItemPreset": {}}, {"ItemPreset": {"index": 2}, "EquippedItemPreset": {}}]})",
       [this](MetaContext& m) {
         // The presets are taken in stored order, so the flag stays on index 1 and the later one
         // on index 2 is skipped with a warning.
         EXPECT_EQ(m.equippedItemPresetEntity()->itemPreset().index, 1);
         EXPECT_TRUE(log.Contains("Skipped a second EquippedItemPreset in itemPresets of the save record"));
       }},
      {"an empty preset list gets the three presets", R"({"appVersion": "0.1.0", "itemPresets": []})",
       [this](MetaContext& m) {
         for (int32_t index = 0; index < 3; ++index) {
           const MetaEntity* preset = ContextsExtensions::GetEntityWithItemPreset(m, index);
           ASSERT_NE(preset, nullptr) << index;
           EXPECT_TRUE(preset->itemPreset().items.empty());
           // The semicolon in the fragment ends the number, so a line about a longer index
           // starting with the same digit would not be counted.
           EXPECT_EQ(Lines("held no item preset " + std::to_string(index) + ";"), 1) << index;
         }
         EXPECT_EQ(m.GetGroup(MetaMatcher::ItemPreset()).count(), 3u);
         EXPECT_EQ(m.equippedItemPresetEntity()->itemPreset().index, 0);
       }},
      {"a short preset list keeps its own and gets the missing one",
       R"({"appVersion": "0.1.0", "itemPresets": [{"ItemPreset": {"index": 0, "items": [{"slotId": "Tool",
           "slotIndex": 0, "itemUniqueId": "t1"}]}}, {"ItemPreset": {"index": 2}, "EquippedItemPreset": {}}]})",
       [this](MetaContext& m) {
         // Only index 1 is missing, so one preset is added and one line logged. The stored item of
         // preset 0 and the equipped flag on preset 2 must both survive the repair.
         EXPECT_EQ(m.GetGroup(MetaMatcher::ItemPreset()).count(), 3u);
         ASSERT_NE(ContextsExtensions::GetEntityWithItemPreset(m, 1), nullptr);
         EXPECT_EQ(ContextsExtensions::GetEntityWithItemPreset(m, 0)->itemPreset().items.size(), 1u);
         EXPECT_EQ(m.equippedItemPresetEntity()->itemPreset().index, 2);
         EXPECT_EQ(Lines("held no item preset"), 1);
       }},
      {"unequipped presets flag the first",
       R"({"appVersion": "0.1.0", "itemPresets": [{"ItemPreset": {"index": 1}}, {"ItemPreset": {"index": 2}}]})",
       [](MetaContext& m) { EXPECT_EQ(m.equippedItemPresetEntity()->itemPreset().index, 1); }},
      {"the record's own progressions",
       R"({"appVersion": "0.1.0", "dungeonProgression": {"DungeonProgression": {"currentLevel": 4}},
           "mapProgression": {"MapProgression": {"currentIndex": 2, "progression": 5}},
           "featureUnlock": {"MetaFeatureUnlock": {"unlockedFeatures": ["Shop"]}}})",
       [](MetaContext& m) {
         EXPECT_EQ(m.dungeonProgression().currentLevel, 4);
         // The stored progression has no ticket; the load adds one to the restored entity and
         // leaves its level 4 alone.
         EXPECT_TRUE(m.dungeonProgressionEntity()->hasDungeonTicket());
         EXPECT_EQ(m.mapProgression().currentIndex, 2);
         EXPECT_EQ(m.metaFeatureUnlock().unlockedFeatures, std::vector<std::string>{"Shop"});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshPlayerContexts();
    // The checks count log lines, so those of the row before have to go first.
    log.Clear();
    StoreRecord(c.record);
    ASSERT_TRUE(Load());
    c.check(contexts.meta());
  }
}

TEST_F(PlayerDataLoaderTest, TheAirdropStartsOverWhenItsStartDateChanged) {
  struct Case {
    const char* name;
    const char* startDate;
    bool withConfig;
    AirdropState expected;
  };
  // The configured start epoch 1767225600 is 2026-01-01T00:00:00Z. The first row stores that date
  // and keeps its state and seed; the second stores another date, which means an earlier airdrop,
  // and the third has no configuration to compare with, so both start over.
  const std::vector<Case> cases = {
      {"same start date", "2026-01-01T00:00:00Z", true, AirdropState::EventStarted},
      {"changed start date", "2025-06-01T00:00:00Z", true, AirdropState::EventNotStarted},
      {"no airdrop configured", "2026-01-01T00:00:00Z", false, AirdropState::EventNotStarted},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshPlayerContexts();
    // The configuration entity is not made again by FreshPlayerContexts, so rows after this one
    // would have no airdrop either. A row with withConfig false has to stay last.
    if (!c.withConfig) contexts.config().airdropConfigEntity()->Destroy();
    // All rows store the same running state 1 and seed 9, so a difference in the result can come
    // only from the date or the configuration.
    StoreRecord(R"({"appVersion": "0.1.0", "airdropEventStartDate": ")" + std::string(c.startDate) +
                R"(", "airdropLastState": 1, "airdropCurrentState": 1, "airdropSeed": 9})");
    ASSERT_TRUE(Load());
    EXPECT_EQ(contexts.meta().airdropTimer().currentState, c.expected);
    // The seed goes with the state: 9 is kept while the event continues, and 0 marks a timer that
    // was reset.
    EXPECT_EQ(contexts.meta().airdropTimer().seed, c.expected == AirdropState::EventStarted ? 9 : 0);
  }
}

TEST_F(PlayerDataLoaderTest, OlderPlayersGainTheirDungeonKeysOnce) {
  // The build that runs, the version in the record, the player's level, and the keys and migration
  // line expected from them.
  struct Case {
    const char* running;
    const char* stored;
    int level;
    double keys;
    bool logged;
  };
  // From 0.80.2 a player at level 31 gets 4 keys and one at level 27 none, yet both log the
  // migration, so the line tells that it ran and not that it gave something. A record already at
  // 0.85.0 gets nothing at the same level 31, which is what makes the gift happen once.
  const std::vector<Case> cases = {
      // Builds past the keys and below every later migration step, whose lines would mix in.
      {"0.85.1", "0.80.2", 31, 4, true},
      {"0.85.1", "0.80.2", 27, 0, true},
      {"0.85.1", "0.85.0", 31, 0, false},
      // A build below the version has nothing to migrate to.
      {"0.1.0", "0.1.0", 31, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stored) + " at level " + std::to_string(c.level) + " run by " + c.running);
    FreshPlayerContexts();
    log.Clear();
    // Set before the load, because the migration runs from the stored version up to the one the
    // engine reports.
    engine().application().version = c.running;
    StoreRecord(R"({"appVersion": ")" + std::string(c.stored) + R"(", "playerLevel": )" + std::to_string(c.level) +
                "}");
    ASSERT_TRUE(Load());
    // The configuration starts this currency at 0 and the record holds none, so the whole amount
    // comes from the migration.
    EXPECT_EQ(Meta("dungeon_chest_key")->currency().amount, c.keys);
    EXPECT_EQ(log.Contains("Migrated user from " + std::string(c.stored) + " to " + c.running), c.logged);
  }
}

TEST_F(PlayerDataLoaderTest, CompletedChainTasksMoveOnUntilTheChainEnds) {
  // chain_task has a taskAmount of 5, so index 4 is its last and it cannot move on. endless_task
  // has -1, meaning no end, so from index 4 it goes to 5. gone_task is not configured. daily_tasks
  // lists plain_task, but the record holds no such task, so the load has to make it.
  StoreRecord(R"({"appVersion": "0.1.0",
    "taskSets": [{"TaskSet": {}, "UniqueId": {"id": "daily_tasks"}}],
    "tasks": [
      {"Task": {"current": 10, "goal": 10}, "ConfigId": {"id": "chain_task"}, "ChainedTask": {"currentIndex": 4},
       "TaskSetTask": {"setId": "daily_tasks"}, "TaskCompleted": {}},
      {"Task": {"current": 10, "goal": 10}, "ConfigId": {"id": "endless_task"}, "ChainedTask": {"currentIndex": 4},
       "TaskCompleted": {}},
      {"Task": {"current": 1, "goal": 10}, "ConfigId": {"id": "gone_task"}}]})");
  ASSERT_TRUE(Load());
  // The checks in the loop run only for tasks that exist; collecting the ids lets the comparison
  // after it catch a missing, doubled or extra one.
  std::vector<std::string> seen;
  for (const QuestEntity* task : Tasks()) {
    const std::string& id = task->configId().id;
    if (id == "chain_task") {
      EXPECT_TRUE(task->isTaskCompleted()) << "a chain at its end stays completed";
      EXPECT_EQ(task->chainedTask().currentIndex, 4);
    } else if (id == "endless_task") {
      // The completed mark must not pass to the next task of the chain, or that one would count as
      // done before it began.
      EXPECT_FALSE(task->isTaskCompleted());
      EXPECT_EQ(task->chainedTask().currentIndex, 5);
      // The record put this task in no set, and moving on along the chain must not place it in
      // one.
      EXPECT_FALSE(task->hasTaskSetTask());
    } else if (id == "plain_task") {
      EXPECT_EQ(task->taskSetTask().setId, "daily_tasks") << "the set's missing task starts at 0";
      // Its configuration has isChain false, so it gets no chain position although the same script
      // made it.
      EXPECT_FALSE(task->hasChainedTask());
      EXPECT_EQ(task->task().current, 0);
    }
    seen.push_back(id);
  }
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<std::string>{"chain_task", "endless_task", "plain_task"}));
  EXPECT_TRUE(log.Contains("Destroyed the task gone_task of the save record: it has no configuration"));
}

TEST_F(PlayerDataLoaderTest, TheToolTutorialDecidesWhichToolStaysEquipped) {
  // The completed flow ids, the record to load, and whether each of the two tools should be
  // equipped afterwards.
  struct Case {
    const char* name;
    std::set<std::string> flows;
    const char* record;
    std::vector<bool> equipped;  // tool_a, then tool_b
  };
  // Two tools of the same type and no equipped one, so the load has a real choice of which to
  // equip.
  const char* unequipped = R"({"appVersion": "0.1.0", "items": [
      {"Item": {"piece": 1, "level": 1}, "UniqueId": {"id": "a"}, "ConfigId": {"id": "tool_a"}},
      {"Item": {"piece": 1, "level": 1}, "UniqueId": {"id": "b"}, "ConfigId": {"id": "tool_b"}}]})";
  const char* equipped = R"({"appVersion": "0.1.0", "items": [
      {"Item": {"piece": 1, "level": 1}, "UniqueId": {"id": "a"}, "ConfigId": {"id": "tool_a"},
       "EquippedItem": {"slotId": "Tool", "slotIndex": 0}},
      {"Item": {"piece": 1, "level": 1}, "UniqueId": {"id": "b"}, "ConfigId": {"id": "tool_b"}}]})";
  // With items done and items_upgrade not, a tool has to be equipped, and the first one gets the
  // slot. With both done the load leaves the player's empty slot alone. With items not done, an
  // equipped tool is taken off. The last row shows that a tool already equipped is kept and no
  // second one is added.
  const std::vector<Case> cases = {
      {"items done, upgrade not", {"items"}, unequipped, {true, false}},
      {"both done", {"items", "items_upgrade"}, unequipped, {false, false}},
      {"items not done", {}, equipped, {false, false}},
      {"items done keeps an equipped tool", {"items"}, equipped, {true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshPlayerContexts();
    // Has to be in place before Load, since the loader asks about flows while it runs.
    completedFlows = c.flows;
    StoreRecord(c.record);
    ASSERT_TRUE(Load());
    // The record does not store the type; it comes from the tool's ItemConfig during the load.
    EXPECT_EQ(Meta("a")->itemType().type, "Tool");
    EXPECT_EQ((std::vector<bool>{Meta("a")->hasEquippedItem(), Meta("b")->hasEquippedItem()}), c.equipped);
  }
}

TEST_F(PlayerDataLoaderTest, RestoredEntitiesWithoutConfigurationAreDestroyedWithAWarning) {
  // Nearly every kind of restored entity appears here with an id the configuration lacks. fund_bad
  // is the exception among the funds: it is configured, but its init script throws.
  StoreRecord(R"({"appVersion": "0.1.0",
    "currencies": [{"Currency": {"amount": 5}, "UniqueId": {"id": "old_coin"}}],
    "items": [{"Item": {"piece": 1}, "UniqueId": {"id": "x"}, "ConfigId": {"id": "old_item"}}],
    "taskSets": [{"TaskSet": {}, "UniqueId": {"id": "old_set"}}],
    "tasks": [{"Task": {}, "ConfigId": {"id": "plain_task"}}],
    "funds": [{"Fund": {}, "UniqueId": {"id": "old_fund"}}, {"Fund": {}, "UniqueId": {"id": "fund_bad"}}],
    "inGameEvents": [{"UniqueId": {"id": "old_event"}, "InGameEvent": {}}]})");
  ASSERT_TRUE(Load());
  // Entities are looked up by unique id, so the item is x here, while its warning below names it
  // by the configuration id old_item.
  for (const char* id : {"old_coin", "x", "old_set", "old_fund", "old_event"}) EXPECT_EQ(Meta(id), nullptr) << id;
  for (const char* what :
       {"currency old_coin", "item old_item", "task set old_set", "fund old_fund", "in-game event old_event"})
    EXPECT_TRUE(log.Contains(std::string("Destroyed the ") + what + " of the save record: it has no configuration"))
        << what;
  EXPECT_NE(Meta("fund_bad"), nullptr) << "a failing init script leaves the fund";
  EXPECT_TRUE(log.Contains("The fund init script of fund_bad failed and was skipped: the script broke"));
}

TEST_F(PlayerDataLoaderTest, ProducersComeOnlyFromTheirOwnStepWhichDropsTheUnconfiguredAndMakesTheMissing) {
  // One producer without configuration and one with it. bakery is configured but not stored, so
  // the three cases of dropped, restored and newly made are all covered.
  const char* producers = R"([
    {"Producer": {}, "UniqueId": {"id": "old_mill"}, "Level": {"value": 2}},
    {"Producer": {}, "UniqueId": {"id": "kitchen"}, "Level": {"value": 3}, "Established": {},
     "Produce": {"products": [{"productId": "juice", "timer": 4.5}]}, "ReadyProducts": {"products": []},
     "PurchasedSlots": {"list": [true, true]}}])";
  StoreRecord(std::string(R"({"appVersion": "0.1.0", "producers": )") + producers +
              R"(, "prodBoosterNPC": {"ProductionBoosterNPC": {"remainingTime": 42}}})");
  ASSERT_TRUE(Load());
  MetaContext& meta = contexts.meta();
  EXPECT_EQ(meta.GetGroup(MetaMatcher::Producer()).count(), 0u) << "no load makes producers";
  EXPECT_FALSE(contexts.game().hasProductionBoosterNPC());

  // The producer step is called directly with a record holding just its two fields. It works on
  // the contexts the load above has filled, which hold no producers yet.
  MetaSaveData record;
  record.producers = Json::parse(producers);
  record.prodBoosterNPC = Json::parse(R"({"ProductionBoosterNPC": {"remainingTime": 42}})");
  PlayerDataLoader(contexts, *savePtr, flows).InitializeProducers(&record);
  // Dropped by the same rule as other restored entities: no configuration, so destroyed with a
  // warning.
  EXPECT_EQ(Meta("old_mill"), nullptr);
  EXPECT_TRUE(log.Contains("Destroyed the producer old_mill of the save record: it has no configuration"));
  const MetaEntity* kitchen = Meta("kitchen");
  ASSERT_NE(kitchen, nullptr);
  EXPECT_TRUE(kitchen->isEstablished());
  // Level 3, the established mark and the running product come from the record, whereas bakery
  // further down starts at level 1 with nothing in production.
  EXPECT_EQ(kitchen->level().value, 3);
  ASSERT_EQ(kitchen->produce().products.size(), 1u);
  // 4.5 has an exact float form, so a plain equality check is enough.
  EXPECT_EQ(kitchen->produce().products[0].timer, 4.5f);
  const MetaEntity* bakery = Meta("bakery");
  ASSERT_NE(bakery, nullptr);
  EXPECT_TRUE(bakery->isProducer());
  EXPECT_FALSE(bakery->isEstablished()) << "nothing raises a new building";
  EXPECT_EQ(bakery->level().value, 1);
  EXPECT_TRUE(bakery->produce().products.empty());
  EXPECT_TRUE(bakery->readyProducts().products.empty());
  // Taken from bakery's initialPurchasedSlots. For a stored producer such as kitchen the record
  // has its own list.
  EXPECT_EQ(bakery->purchasedSlots().list, (std::vector<bool>{true, true, false}));
  // The booster NPC lives in the game context, not with the producers in meta, but the same step
  // restores it.
  ASSERT_TRUE(contexts.game().hasProductionBoosterNPC());
  EXPECT_EQ(contexts.game().productionBoosterNPC().remainingTime, 42);
}

TEST_F(PlayerDataLoaderTest, AnUnreadableRecordIsKeptAsideAndThePlayerStartsNew) {
  struct Case {
    const char* name;
    std::string text;
  };
  // Four ways for a whole record to fail: text cut off in the middle, an array where an object is
  // needed, a version that cannot be read, and no version at all. The last two carry playerLevel
  // 3, so level 1 afterwards shows that nothing of them was kept.
  const std::vector<Case> cases = {
      {"bad JSON", R"({"currencies": [)"},
      {"no object", R"([{"appVersion": "0.1.0"}])"},
      {"a migration error", R"({"appVersion": "banana", "playerLevel": 3})"},
      {"no version", R"({"playerLevel": 3})"},
  };
  // Rows already done. The store is deliberately not cleared between rows, so copies kept aside
  // pile up and each must get a name of its own.
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshPlayerContexts();
    StoreRecord(c.text);
    EXPECT_FALSE(Load());
    EXPECT_TRUE(contexts.meta().isIntro()) << "a new player";
    EXPECT_EQ(contexts.meta().playerLevel().currentLevel, 1) << "nothing of the half-load is left";
    EXPECT_EQ(Meta("gold")->currency().amount, 100);
    // The text is moved, not copied: with the record gone from its own key, the next start does
    // not run into it again.
    EXPECT_FALSE(store.Has("meta_data"));
    // The first copy has no number and the second is number 2: n = 0 gives meta_data.corrupt, n =
    // 1 gives meta_data.corrupt2, n = 2 gives meta_data.corrupt3.
    const std::string aside = n == 0 ? "meta_data.corrupt" : "meta_data.corrupt" + std::to_string(n + 1);
    ASSERT_TRUE(store.Has(aside));
    EXPECT_EQ(store.values[aside], c.text) << "the stored bytes, exactly";
    ++n;
    // One report per unreadable record. The recorder is never emptied, so the total has to equal
    // the rows done, including this one.
    EXPECT_EQ(reports.reports.size(), static_cast<size_t>(n));
  }
}

// One field that does not read costs that field alone; the stored text is
// kept aside before anything writes the record, which stays for the next save.
TEST_F(PlayerDataLoaderTest, AFieldThatDoesNotReadIsLeftOutAndTheRestLoads) {
  struct Case {
    const char* field;
    const char* spoiled;  // the member as stored
  };
  // A list given as text, one bad amount inside a good list, a number where an object belongs, and
  // an array where an object belongs. The readable members around them are the same in each row.
  const std::vector<Case> cases = {
      {"currencies", R"("currencies": "lots")"},
      {"currencies", R"("currencies": [{"UniqueId": {"id": "gold"}, "Currency": {"amount": "lots"}}])"},
      {"statsData", R"("statsData": 7)"},
      {"seaCrateBuilding", R"("seaCrateBuilding": [1])"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spoiled);
    FreshPlayerContexts();
    // Emptied so that the copy kept aside gets the plain name meta_data.corrupt in each row and
    // not a numbered one.
    store.values.clear();
    log.Clear();
    const std::string text = R"({"appVersion": "0.1.0", "playerLevel": 7, "currentLevel": 3, "completedOrder": 12, )" +
                             std::string(c.spoiled) + "}";
    StoreRecord(text);
    EXPECT_TRUE(Load()) << "the player is not new";
    EXPECT_FALSE(contexts.meta().isIntro());
    EXPECT_EQ(contexts.meta().playerLevel().currentLevel, 7);
    EXPECT_EQ(contexts.meta().currentLevel().value, 3);
    EXPECT_EQ(contexts.meta().completedOrder().value, 12);
    // This holds in the last two rows as well, where the record has no currencies and gold is
    // simply missing from it.
    EXPECT_EQ(Meta("gold")->currency().amount, 100) << "a currency the record lost starts at its initial amount";
    EXPECT_TRUE(log.Contains("The field " + std::string(c.field) + " of the save record meta_data does not read"));
    EXPECT_EQ(store.values["meta_data.corrupt"], text);
    // Unlike a record that fails as a whole, this one is copied and stays in place, since most of
    // it was used.
    EXPECT_EQ(store.values["meta_data"], text) << "the record stays for the next save";
  }
}

// Amounts and levels beyond what the economy and the HUD hold come back in
// range, each with a warning naming the field.
TEST_F(PlayerDataLoaderTest, AmountsAndLevelsOutOfRangeAreClamped) {
  struct Case {
    const char* stored;
    const char* field;
    double gold;
    int32_t level;
  };
  // 9007199254740992 is 2 to the 53rd, up to which a double holds every whole number exactly;
  // larger amounts come down to it. The second row stores 2 to the 63rd as an integer, one more
  // than a signed 64-bit value can hold, and must not wrap to a negative amount. Below zero, gold
  // goes to 0, while the level goes to 1, the lowest a player can have.
  const std::vector<Case> cases = {
      {R"("currencies": [{"UniqueId": {"id": "gold"}, "Currency": {"amount": 1e308}}])", "currencies (gold)",
       9007199254740992.0, 4},
      {R"("currencies": [{"UniqueId": {"id": "gold"}, "Currency": {"amount": 9223372036854775808}}])",
       "currencies (gold)", 9007199254740992.0, 4},
      {R"("currencies": [{"UniqueId": {"id": "gold"}, "Currency": {"amount": -5}}])", "currencies (gold)", 0, 4},
      {R"("currencies": [{"UniqueId": {"id": "gold"}, "Currency": {"amount": 40}}], "playerLevel": -1)", "playerLevel",
       40, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    FreshPlayerContexts();
    log.Clear();
    StoreRecord(R"({"appVersion": "0.1.0", "playerLevel": 4, "currentLevel": 1, )" + std::string(c.stored) + "}");
    ASSERT_TRUE(Load());
    EXPECT_EQ(Meta("gold")->currency().amount, c.gold);
    EXPECT_EQ(contexts.meta().playerLevel().currentLevel, c.level);
    EXPECT_TRUE(log.Contains("The field " + std::string(c.field) + " of the save record meta_data held"));
  }
}

// Values of the player's record outside what the game holds load clamped,
// each with one warning naming the field, and the next save writes them so.
TEST_F(PlayerDataLoaderTest, OutOfRangeValuesLoadClampedAndAreSavedSo) {
  // The warnings expected by field path, a check of the loaded entities, and a check of the record
  // as the next save writes it.
  struct Case {
    const char* stored;  // the member as stored
    std::vector<const char*> fields;
    std::function<void()> loaded;
    std::function<void(const Json&)> saved;
  };
  // A path gives the place in the stored list, as in items[0].Item.level. The rarity is named by
  // the item's configuration id instead, as items (sword).Item.rarity; its limits depend on the
  // item type's chain and not on a fixed range.
  const std::vector<Case> cases = {
      {R"("items": [{"Item": {"piece": -1, "level": -1, "rarity": -1}, "UniqueId": {"id": "s1"},
                     "ConfigId": {"id": "sword"}, "EquippedItem": {"slotId": "Gear", "slotIndex": -1}}])",
       {"items[0].Item.piece", "items[0].Item.level", "items[0].EquippedItem.slotIndex", "items (sword).Item.rarity"},
       [this] {
         const MetaEntity* sword = Meta("s1");
         // The lower bounds differ by field: pieces and slot index stop at 0, the level at 1, so
         // an item never loads below its first level.
         EXPECT_EQ(sword->item().piece, 0);
         EXPECT_EQ(sword->item().level, 1);
         EXPECT_EQ(sword->item().rarity, ItemRarity::Common);
         EXPECT_EQ(sword->equippedItem().slotIndex, 0);
       },
       [](const Json& r) {
         EXPECT_EQ(r["items"][0]["Item"]["level"], 1);
         EXPECT_EQ(r["items"][0]["Item"]["rarity"], 0);
       }},
      {R"("inGameEvents": [{"UniqueId": {"id": "event_ok"}, "InGameEvent": {"enterAmount": -2},
                          "RewardProgression": {"configId": "x", "currentLevel": -1, "points": -3.5}}])",
       {"inGameEvents[0].InGameEvent.enterAmount", "inGameEvents[0].RewardProgression.currentLevel",
        "inGameEvents[0].RewardProgression.points"},
       [this] {
         EXPECT_EQ(Meta("event_ok")->rewardProgression().currentLevel, 0);
         EXPECT_EQ(Meta("event_ok")->rewardProgression().points, 0);
       },
       [](const Json& r) { EXPECT_EQ(r["inGameEvents"][0]["RewardProgression"]["currentLevel"], 0); }},
      {R"("boosters": [{"Booster": {}, "SeedRain": {"timer": -5.5, "state": 0}}])",
       {"boosters[0].SeedRain.timer"},
       [this] { EXPECT_EQ(contexts.meta().seedRain().timer, 0); },
       [](const Json& r) { EXPECT_EQ(r["boosters"][0]["SeedRain"]["timer"], 0); }},
      {R"("taskSets": [{"TaskSet": {}, "UniqueId": {"id": "daily_tasks"},
                       "TaskProgression": {"currentPoint": -4, "claimedRewards": []}}],
          "tasks": [{"Task": {"current": 1, "goal": -3}, "ConfigId": {"id": "plain_task"},
                     "TaskSetTask": {"setId": "daily_tasks"}}])",
       {"taskSets[0].TaskProgression.currentPoint", "tasks[0].Task.goal"},
       [this] {
         // A negative point count becomes 0, and the set itself with its claimed rewards is kept.
         EXPECT_EQ(Meta("daily_tasks")->taskProgression().currentPoint, 0);
         // The set also lists chain_task, which the load makes itself, so the stored plain_task
         // has to be picked out by id.
         for (QuestEntity* task : Tasks()) {
           if (task->hasConfigId() && task->configId().id == "plain_task") {
             EXPECT_EQ(task->task().goal, 0);
           }
         }
       },
       [](const Json& r) { EXPECT_EQ(r["taskSets"][0]["TaskProgression"]["currentPoint"], 0); }},
      {R"("statsData": {"numberOfTries": 2147483648, "heroBotCount": -2, "levelIndices": {"w": -1}})",
       {"statsData.numberOfTries", "statsData.heroBotCount", "statsData.levelIndices.w"},
       [this] {
         const StatsData& stats = contexts.meta().stats().data;
         // The stored 2147483648 is one above the largest 32-bit int. It must stop at 2147483647
         // and not wrap round to a negative number.
         EXPECT_EQ(stats.numberOfTries, 2147483647);
         EXPECT_EQ(stats.heroBotCount, 0);
         // The bounds reach into maps too: the entry w is raised from -1 to 0 and its key is kept.
         EXPECT_EQ(stats.levelIndices.at("w"), 0);
       },
       [](const Json& r) { EXPECT_EQ(r["statsData"]["numberOfTries"], 2147483647); }},
      {R"("currencies": [{"UniqueId": {"id": "treasure_mine_ticket"}, "Currency": {"amount": 9007199254740992}},
                        {"UniqueId": {"id": "token_piece_seed"}, "Currency": {"amount": 2147483647}}])",
       {"currencies (treasure_mine_ticket)", "currencies (token_piece_seed)"},
       [this] {
         // These two currencies stop at 100000000, far below gold's limit. One is the entrance fee
         // of mine_event, the other has a TokenPieceConfig. 2147483647 still fits a 32-bit int and
         // is clamped all the same.
         EXPECT_EQ(Meta("treasure_mine_ticket")->currency().amount, 100000000);
         EXPECT_EQ(Meta("token_piece_seed")->currency().amount, 100000000);
       },
       [](const Json& r) { EXPECT_EQ(r["currencies"][0]["Currency"]["amount"], 100000000.0); }},
      {R"("currencies": [{"UniqueId": {"id": "token_piece_seed"}, "Currency": {"amount": 1e12}}])",
       {"currencies (token_piece_seed)"},
       [this] { EXPECT_EQ(Meta("token_piece_seed")->currency().amount, 100000000); },
       [](const Json&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    FreshPlayerContexts();
    // Drops what the row before saved or kept aside, so the check for meta_data.corrupt below
    // speaks of this row alone.
    store.values.clear();
    log.Clear();
    StoreRecord(R"({"appVersion": "0.1.0", "playerLevel": 4, "currentLevel": 1, )" + std::string(c.stored) + "}");
    ASSERT_TRUE(Load());
    for (const char* field : c.fields)
      EXPECT_EQ(Lines("The field " + std::string(field) + " of the save record meta_data held "), 1) << field;
    c.loaded();
    EXPECT_FALSE(store.Has("meta_data.corrupt")) << "a clamp loses nothing to keep";
    // Comes last because Saved() writes over meta_data, the text this row loaded.
    c.saved(Saved());
  }
}

// A rarity outside the item type's chain (here Common, Rare, Legendary,
// Legendary2) loads as the chain's nearest, Common for a value that is no
// rarity, never below the item's least; one warning names the item, and the
// next save writes the rarity it now has.
TEST_F(PlayerDataLoaderTest, ARarityOutsideItsChainLoadsAsTheNearestOfTheChain) {
  // The item's configuration id, the stored number, how the warning spells it, and the rarity
  // expected after the load. A number that is no rarity is shown as it stands.
  struct Case {
    const char* item;
    int32_t stored;
    const char* shown;  // as the warning names it
    ItemRarity loaded;
  };
  // The chain skips Uncommon, Epic, Epic2 and Mythic. Uncommon lies as near to Common as to Rare
  // and takes the lower; Epic goes to Rare, Epic2 to Legendary, and Mythic, past the end, to the
  // last, Legendary2. 99 and -3 are no rarities and give Common. rare_plate has minRarity Rare,
  // which lifts its two results from Common to Rare.
  const std::vector<Case> cases = {
      {"plate", static_cast<int32_t>(ItemRarity::Uncommon), "Uncommon", ItemRarity::Common},  // as near: the lower
      {"plate", static_cast<int32_t>(ItemRarity::Epic), "Epic", ItemRarity::Rare},
      {"plate", static_cast<int32_t>(ItemRarity::Epic2), "Epic2", ItemRarity::Legendary},
      {"plate", static_cast<int32_t>(ItemRarity::Mythic), "Mythic", ItemRarity::Legendary2},
      {"plate", 99, "99", ItemRarity::Common},
      {"plate", -3, "-3", ItemRarity::Common},
      {"rare_plate", 99, "99", ItemRarity::Rare},
      {"rare_plate", static_cast<int32_t>(ItemRarity::Uncommon), "Uncommon", ItemRarity::Rare},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.item) + " at " + c.shown);
    FreshPlayerContexts();
    store.values.clear();
    log.Clear();
    // The second item stores 2, which is Rare and belongs to the chain. It is there to show that
    // correcting its neighbour neither touches it nor warns about it.
    StoreRecord(R"({"appVersion": "0.1.0", "items": [{"Item": {"piece": 1, "level": 1, "rarity": )" +
                std::to_string(c.stored) + R"(}, "UniqueId": {"id": "p1"}, "ConfigId": {"id": ")" + c.item +
                R"("}}, {"Item": {"piece": 1, "level": 1, "rarity": 2}, "UniqueId": {"id": "p2"},
                "ConfigId": {"id": "plate"}}]})");
    ASSERT_TRUE(Load());
    EXPECT_EQ(Meta("p1")->item().rarity, c.loaded);
    EXPECT_EQ(Meta("p2")->item().rarity, ItemRarity::Rare) << "a rarity of the chain stays";
    // Counts over both items, so a needless warning for p2 would make it 2. The next check then
    // makes sure that the one line names the right item and the stored value.
    EXPECT_EQ(Lines("Item.rarity"), 1);
    EXPECT_EQ(Lines("The field items (" + std::string(c.item) + ").Item.rarity of the save record meta_data held " +
                    c.shown + ","),
              1);
    EXPECT_EQ(ItemExtensions::GetRarityIndex(Meta("p1")->item().rarity, "Plate"),
              ItemExtensions::GetRarityIndex(c.loaded, "Plate"));
    // p1 was stored first and is saved first, so it is element 0. The save writes the corrected
    // number, and the next load has nothing left to correct.
    EXPECT_EQ(Saved()["items"][0]["Item"]["rarity"], static_cast<int32_t>(c.loaded));
  }
}

// The shop's part reads piece by piece: a counter that does not read is
// reset alone, and the player, the other products and their counters stay.
TEST_F(PlayerDataLoaderTest, AShopCounterThatDoesNotReadResetsOnlyThatCounter) {
  struct Case {
    const char* what;
    const char* shop;
    const char* field;                   // named as left out
    bool entities;                       // the record holds product entities
    std::optional<int32_t> freeCounter;  // none: left out, for the start-up step to give anew
    int32_t bought;
    size_t dates;
    size_t expired = 0;  // of the other product
  };
  // 2147483648 does not fit a 32-bit int, and here the counter is left out instead of clamped. In
  // the first row that costs only the free counter, and the 5 purchases stay. In the second the
  // total falls to 0 while its date and the free counter 1 stay. A bad purchase date leaves 0
  // dates but keeps the total 5. Of the two expiry entries only the second, 7, is no date, so one
  // remains.
  const std::vector<Case> cases = {
      {"a product entity's counter",
       R"({"shopProducts": [{"ShopProduct": {}, "UniqueId": {"id": "free_pack"}, "FreePurchaseCounter": {"value": 2147483648}},
                            {"ShopProduct": {}, "UniqueId": {"id": "gem_pack"}, "FreePurchaseCounter": {"value": 0}}],
           "products": {"free_pack": {"totalCount": 5, "lastPurchases": ["2026-01-01T00:00:00Z"]},
                        "gem_pack": {"totalCount": 3}}})",
       "shopData.shopProducts[0].FreePurchaseCounter", true, std::nullopt, 5, 1},
      {"a purchase count",
       R"({"shopProducts": [{"ShopProduct": {}, "UniqueId": {"id": "free_pack"}, "FreePurchaseCounter": {"value": 1}},
                            {"ShopProduct": {}, "UniqueId": {"id": "gem_pack"}, "FreePurchaseCounter": {"value": 0}}],
           "products": {"free_pack": {"totalCount": 2147483648, "lastPurchases": ["2026-01-01T00:00:00Z"]},
                        "gem_pack": {"totalCount": 3}}})",
       "shopData.products.free_pack.totalCount", true, 1, 0, 1},
      {"a purchase date",
       R"({"products": {"free_pack": {"totalCount": 5, "lastPurchases": ["not a date"]}, "gem_pack": {"totalCount": 3}}})",
       "shopData.products.free_pack.lastPurchases", false, std::nullopt, 5, 0},
      {"an expiry date",
       R"({"products": {"free_pack": {"totalCount": 5, "lastPurchases": ["2026-01-01T00:00:00Z"]}, "gem_pack": {"totalCount": 3}},
           "expiredProducts": {"gem_pack": ["2026-01-01T00:00:00Z", 7]}})",
       "shopData.expiredProducts.gem_pack[1]", false, std::nullopt, 5, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshPlayerContexts();
    store.values.clear();
    log.Clear();
    const std::string text = R"({"appVersion": "0.1.0", "playerLevel": 7, "currentLevel": 3, "completedOrder": 12,
        "currencies": [{"UniqueId": {"id": "gold"}, "Currency": {"amount": 40}}], "shopData": )" +
                             std::string(c.shop) + "}";
    StoreRecord(text);
    ASSERT_TRUE(Load()) << "the player is not new";
    EXPECT_EQ(contexts.meta().playerLevel().currentLevel, 7);
    EXPECT_EQ(contexts.meta().completedOrder().value, 12);
    EXPECT_EQ(Meta("gold")->currency().amount, 40);
    // Exactly one such line: the path names the smallest part that failed, and nothing next to it
    // was dropped.
    EXPECT_EQ(Lines("The field " + std::string(c.field) + " of the save record meta_data does not read"), 1);
    // Two of the rows store purchase counts without product entities, so there is no entity to
    // look at in them.
    if (c.entities) {
      ASSERT_NE(Meta("free_pack"), nullptr);
      ASSERT_NE(Meta("gem_pack"), nullptr);
      // A counter left out means the component is absent, not that it is 0; 0 would read as a
      // player who has used up the free purchases.
      EXPECT_EQ(Meta("free_pack")->hasFreePurchaseCounter(), c.freeCounter.has_value());
      if (c.freeCounter) {
        EXPECT_EQ(Meta("free_pack")->freePurchaseCounter().value, *c.freeCounter);
      }
      EXPECT_EQ(Meta("gem_pack")->freePurchaseCounter().value, 0) << "the other product keeps its counter";
    }
    const auto& products = contexts.meta().purchasedProducts().products;
    EXPECT_EQ(products.at("free_pack").totalCount, c.bought);
    EXPECT_EQ(products.at("free_pack").lastPurchases.size(), c.dates);
    EXPECT_EQ(products.at("gem_pack").totalCount, 3);
    const auto& expired = contexts.meta().purchasedProducts().expiredProducts;
    // Only the expiry row stores this map. In the others the product has no entry, and at() would
    // throw without the check.
    EXPECT_EQ(expired.contains("gem_pack") ? expired.at("gem_pack").size() : 0u, c.expired);
    // A clamp keeps nothing aside, but here a stored value was dropped, so the original text is
    // saved for it.
    EXPECT_EQ(store.values["meta_data.corrupt"], text) << "the stored text is kept aside";
  }
}

TEST_F(PlayerDataLoaderTest, ARecordFieldTakesOnlyItsComponentsAndOneEntityPerKey) {
  // gold appears twice, and its first entry carries an Item component that has no place in
  // currencies. SeedRain appears twice among the boosters, and goldenTV is null, which must not
  // stop the load.
  StoreRecord(R"({"appVersion": "0.1.0", "currencies": [
      {"Currency": {"amount": 1}, "UniqueId": {"id": "gold"}, "Item": {"piece": 2}},
      {"Currency": {"amount": 2}, "UniqueId": {"id": "gold"}}],
    "boosters": [{"Booster": {}, "SeedRain": {"timer": 4}}, {"Booster": {}, "SeedRain": {"timer": 8}}],
    "featureUnlock": {"MetaFeatureUnlock": {}}, "goldenTV": null, "currentLevel": 2})");
  ASSERT_TRUE(Load());
  // The first entry for a key wins, so gold is 1 and not 2, and SeedRain's timer below is 4 and
  // not 8.
  EXPECT_EQ(Meta("gold")->currency().amount, 1);
  // Only the foreign component is dropped; the currency that carried it is still restored.
  EXPECT_FALSE(Meta("gold")->hasItem());
  EXPECT_EQ(contexts.meta().seedRain().timer, 4);
  EXPECT_EQ(contexts.meta().currentLevel().value, 2);
  EXPECT_TRUE(log.Contains("Skipped the component Item, which this record does not keep"));
  EXPECT_TRUE(log.Contains("Skipped an entity of currencies of the save record"));
  EXPECT_TRUE(log.Contains("Skipped a second SeedRain in boosters of the save record"));
}

TEST_F(PlayerDataLoaderTest, AQuickStartWaitsAMomentBeforeGoingOn) {
  // The seconds handed to SuccessDelay and the wait expected for them; no value means going on at
  // once, which is not the same as a wait of 0.
  struct Case {
    double seconds;
    std::optional<float> delay;
  };
  // The bound is 3.25 and belongs to the side without a wait: 3.2499 still gives 0.35, 3.25 gives
  // none. The wait is a fixed 0.35 and does not shrink as the start gets slower, as 0.5 and 3.0
  // show.
  for (const Case& c :
       {Case{0.5, 0.35f}, Case{3.0, 0.35f}, Case{3.2499, 0.35f}, Case{3.25, std::nullopt}, Case{10, std::nullopt}})
    EXPECT_EQ(PlayerDataLoader::SuccessDelay(c.seconds), c.delay) << c.seconds;
}

}  // namespace
