/*
 * Provides the shared world for the production tests: a small configuration, fresh contexts,
 * currencies, statistics, a warehouse and one kitchen entity. Tests arrange state through the
 * helpers, which replace whole components, then call the code under test and read the result back
 * as plain id lists or amounts. The contexts are a process-wide instance, so they are reset on
 * both sides of a test. Producer and currency pointers are set again in SetUp and must not be used
 * after the reset in TearDown.
 */
#pragma once

#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/utils/OrderedMap.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/island/production/production.ecs.h"
#include "generated/game/island/production_booster/production_booster.ecs.h"
#include "generated/game/island/warehouse/warehouse.ecs.h"
#include "support/Currencies.h"
#include "support/EngineFixture.h"

namespace production_test {

// A kitchen of four slots (two owned, the last from level 3) making juice
// from berries and bread from wheat and berries, and a booster NPC at x 3.
inline constexpr const char* kConfig = R"json({
  "kitchen": {"ProducerConfig": {"products": ["juice", "bread"], "upgradeCosts": [0, 100, 200],
                                 "unlockLevelGates": [1, 2, 5], "slotUnlockProducerLevels": [1, 1, 1, 3],
                                 "initialPurchasedSlots": [true, true, false, false],
                                 "slotPurchaseCosts": [0, 0, 20, 40], "backgroundPrefab": "bg_kitchen"},
              "Info": {"name": "Kitchen"}, "Prefab": {"path": "Prefabs/Producers/Kitchen"}},
  "bakery": {"ProducerConfig": {"products": ["bread"], "slotUnlockProducerLevels": [1],
                                "initialPurchasedSlots": [true]}},
  "juice": {"ProductConfig": {"ingredients": ["berry"], "ingredientAmounts": [2], "craftTime": 10,
                              "speedUpCost": 10}, "Info": {"name": "Juice"}},
  "bread": {"ProductConfig": {"ingredients": ["wheat", "berry"], "ingredientAmounts": [3, 1], "craftTime": 40,
                              "speedUpCost": 10}, "Info": {"name": "Bread"}},
  "booster_npc": {"ProductionBoosterNPCConfig": {"boostMultiplier": 3, "addDuration": 600, "maxDuration": 3600,
                                                 "cost": 5, "costCurrency": "diamond"}}
})json";

using Stock = OrderedMap<std::string, int32_t>;

// The configuration above on the shared contexts, gold and diamonds, the
// player's statistics and warehouse, and the kitchen's producer at level 1.
class ProductionTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Clears whatever an earlier test left in the shared contexts before new entities are made;
    // resetting after this point would drop the currencies and the kitchen.
    contexts.Reset();
    ConfigManager::LoadJsonData(kConfig);
    // Both balances start at zero, so a test that expects a purchase to succeed has to fund it
    // first.
    gold = testing_support::MakeCurrency(contexts, "gold", 0);
    diamond = testing_support::MakeCurrency(contexts, "diamond", 0);
    meta().SetPlayerLevel(1);
    meta().SetStats(StatsData{});
    meta().SetWarehouse({});
    // These flags repeat initialPurchasedSlots from the configuration. At level 1 they give two
    // usable slots, the limit that the crafting tests rely on.
    kitchen = MakeProducer("kitchen", {true, true, false, false});
  }
  void TearDown() override {
    contexts.Reset();
    EngineTest::TearDown();
  }

  // Makes a level 1 producer with an empty queue and nothing ready. It is not marked as
  // established; tests that need a standing producer set that flag themselves.
  MetaEntity* MakeProducer(const std::string& id, std::vector<bool> slots) {
    MetaEntity* producer = meta().CreateEntity();
    producer->isProducer(true);
    producer->AddUniqueId(id);
    producer->AddLevel(1);
    producer->AddProduce({});
    producer->AddReadyProducts({});
    producer->AddPurchasedSlots(std::move(slots));
    return producer;
  }
  // Writes the queue directly, without slot or ingredient checks. The first entry is the head
  // being crafted, and an entry's number is the seconds already spent on it, not the time left.
  void Queue(std::vector<ProduceComponent_Data> entries) { kitchen->ReplaceProduce(std::move(entries)); }
  void Ready(const std::vector<std::string>& ids) {
    std::vector<ReadyProductsComponent_Data> ready;
    for (const std::string& id : ids) ready.push_back({id});
    kitchen->ReplaceReadyProducts(std::move(ready));
  }
  std::vector<std::string> QueueIds() const {
    std::vector<std::string> ids;
    for (const ProduceComponent_Data& entry : kitchen->produce().products) ids.push_back(entry.productId);
    return ids;
  }
  std::vector<std::string> ReadyIds() const {
    std::vector<std::string> ids;
    for (const ReadyProductsComponent_Data& entry : kitchen->readyProducts().products) ids.push_back(entry.productId);
    return ids;
  }
  void SetStock(const Stock& stock) { meta().ReplaceWarehouse(stock); }
  // An id missing from the warehouse counts as zero, and find keeps the lookup from adding an
  // entry.
  int32_t Stored(const std::string& id) const {
    const auto& plants = contexts.meta().warehouse().plants;
    auto it = plants.find(id);
    return it != plants.end() ? it->second : 0;
  }
  void SetSpeedUps(int32_t count) {
    // The statistics are copied, changed and replaced as a whole, so the other fields keep their
    // values and the change goes through the component's replace call.
    StatsData stats = meta().stats().data;
    stats.productSpeedUpCount = count;
    meta().ReplaceStats(stats);
  }
  void SetDelta(float seconds) {
    // Scaled and unscaled time get the same step, so the result does not depend on which of them a
    // system reads.
    engine().time().deltaTime = seconds;
    engine().time().unscaledDeltaTime = seconds;
  }
  MetaContext& meta() { return contexts.meta(); }
  GameContext& game() { return contexts.game(); }

  Contexts& contexts = Contexts::sharedInstance();
  MetaEntity* gold = nullptr;
  MetaEntity* diamond = nullptr;
  MetaEntity* kitchen = nullptr;
};

}  // namespace production_test
