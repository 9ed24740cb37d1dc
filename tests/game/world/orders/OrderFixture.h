/*
 * Gives the order tests a small island that is the same at each start, with helpers to shape it
 * and read it back. Prepare resets the shared contexts, loads the configuration and creates the
 * currencies, the player's level and stats, the warehouse, the hero and the world; the helpers
 * need that to have run. Tests then adjust the loaded row, the hero's stats, the plants or the
 * stock before running a system. Finished orders are only flagged as destroyed, as in the game,
 * and EndFrame removes them.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/stats/HeroStatTypes.h"
#include "core/stats/UnitStatExtensions.h"
#include "ecs/Contexts.h"
#include "framework/script/VelkScript.h"
#include "framework/utils/OrderedMap.h"
#include "game/world/level/WorldScriptFunctions.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/core/stats/stats.ecs.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "generated/game/island/warehouse/warehouse.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "generated/game/world/orders/orders.ecs.h"
#include "platform/entities/Group.h"
#include "support/Currencies.h"
#include "support/EngineFixture.h"

namespace orders_testing {

using Requirements = OrderedMap<std::string, int32_t>;

// Twelve plants, two products, one order row for every level, and a side
// island with its own currency.
inline constexpr const char* kConfig = R"json({
  "pa_a": {"PlantConfig": {"goldRewardPerPlant": 1}, "Tag": {"tags": "main, plant"}},
  "pa_b": {"PlantConfig": {"goldRewardPerPlant": 1}},
  "pa_c": {"PlantConfig": {"goldRewardPerPlant": 1}},
  "pa_d": {"PlantConfig": {"goldRewardPerPlant": 1}},
  "pa_e": {"PlantConfig": {"goldRewardPerPlant": 1}},
  "pa_f": {"PlantConfig": {"goldRewardPerPlant": 1}},
  "pa_g": {"PlantConfig": {"goldRewardPerPlant": 1}},
  "pa_h": {"PlantConfig": {"goldRewardPerPlant": 1}},
  "pa_i": {"PlantConfig": {"goldRewardPerPlant": 1}},
  "pa_j": {"PlantConfig": {"goldRewardPerPlant": 1}},
  "pa_k": {"PlantConfig": {"goldRewardPerPlant": 1}},
  "pa_l": {"PlantConfig": {"goldRewardPerPlant": 1}},
  "df_product_raspberry_juice": {"ProductConfig": {"goldReward": 10}},
  "df_product_bread": {"ProductConfig": {"goldReward": 5}},
  "player_level_data": {"PlayerLevelConfig": {"levels": [
    {"requiredXp": 4, "reward": "", "featureString": "-"},
    {"requiredXp": 4, "reward": "", "featureString": "-"},
    {"requiredXp": 6, "reward": "", "featureString": "-"},
    {"requiredXp": 8, "reward": "", "featureString": "-"},
    {"requiredXp": 8, "reward": "", "featureString": "-"}]}},
  "orders_main": {"OrderConfig": {"levels": [{
    "orderMinReq": 3, "orderMaxReq": 5, "orderMinType": 1, "orderMaxType": 1, "richTraderChance": 0,
    "productOrderChance": 0, "productOrderMinReq": 1, "productOrderMaxReq": 2, "productOrderMinType": 1,
    "productOrderMaxType": 1, "productOrderMaxCount": 0, "blockerMp": 1.5, "blockerSkipCost": 5}]}},
  "general_orders": {"GeneralOrderConfig": {"multiOrderUnlockPlayerLevel": 3}},
  "rich_trader": {"RichTraderConfig": {"goldFactor": 2, "veggieFactor": 1.5}},
  "production_config": {"ProductionConfig": {"unlockLevel": 99}},
  "board_rows": {"BoardConfig": {"levels": [{"size": {"x": 2.5, "y": 2}, "limit": 12, "cameraSize": 5},
                                            {"size": {"x": 3, "y": 2.5}, "limit": 16, "cameraSize": 6}]}},
  "dv_world_main": {"WorldConfig": {"currency": "gold", "hasHero": true,
    "orderFuncScript": "#GetOrderByLevel(\"configId\":\"orders_main\",\"level\":#GetPlayerLevel())",
    "boardFuncScript": "#GetBoardByLevel(\"configId\":\"board_rows\",\"level\":#GetPlayerLevel())"}},
  "w_side": {"WorldConfig": {"currency": "shells", "hasHero": true,
    "orderFuncScript": "#GetOrderByLevel(\"configId\":\"orders_main\",\"level\":#GetPlayerLevel())"}},
  "w_poor": {"WorldConfig": {"currency": "", "hasHero": true}}
})json";

// The island's contexts with the configuration above, a hero without
// reductions or multipliers, an empty warehouse, gold, shells and xp, the
// player at level 1 on the main island, and the first `unlocked` plants.
class OrderTest : public testing_support::EngineTest {
 protected:
  // The engine comes up first, because Prepare builds the island on top of it.
  void SetUp() override {
    EngineTest::SetUp();
    Prepare();
  }
  // A fresh island on the running engine.
  void Prepare() {
    // Can be called again within a test to start over. Entity pointers and systems from before the
    // call belong to the old island and must be replaced, as hero is below.
    contexts.Reset();
    // The world entries in kConfig call these functions by name to find their order and board
    // rows.
    VelkScript::Registry().AddFunction<GetPlayerLevelVSF>("GetPlayerLevel");
    VelkScript::Registry().AddFunction<GetOrderByLevelVSF>("GetOrderByLevel");
    VelkScript::Registry().AddFunction<GetBoardByLevelVSF>("GetBoardByLevel");
    // A failed assertion leaves Prepare only. After SetUp the test framework then skips the test
    // body, but a test that calls Prepare itself carries on with an island half built.
    ASSERT_TRUE(ConfigManager::LoadJsonData(kConfig));
    for (const char* id : {"gold", "shells", "xp"}) testing_support::MakeCurrency(contexts, id, 0);
    meta().SetPlayerLevel(1);
    meta().SetStats(StatsData{});
    // Present but empty, which differs from having no warehouse at all.
    meta().SetWarehouse({});
    hero = meta().CreateEntity();
    hero->AddUnitStats({});
    hero->isHeroStats(true);
    // Neutral values: prices are multiplied by 1 and requirements reduced by nothing, so expected
    // numbers follow from the configuration alone.
    SetHeroStat(HeroStatTypes::ORDER_PRICE_MULTIPLIER, 1);
    SetHeroStat(HeroStatTypes::ORDER_REQ_REDUCE, 0);
    game().SetWorld("dv_world_main");
  }
  void TearDown() override {
    // The contexts are shared by all tests, so they are emptied here and not left for the next
    // one.
    contexts.Reset();
    EngineTest::TearDown();
  }

  GameContext& game() { return contexts.game(); }
  MetaContext& meta() { return contexts.meta(); }
  // A reference into the loaded configuration, so a test can change a limit or a chance in place.
  // The change holds until Prepare loads the configuration again. The list has a single entry,
  // which serves each player level.
  OrderLevelData& Row() { return ConfigManager::GetConfig("orders_main")->orderConfig().levels.at(0); }

  void SetHeroStat(const StatAttribute& stat, double value) {
    UnitStatExtensions::SetBaseValue(hero->unitStats(), stat, value);
  }
  // Plant kinds "pa_a" onwards, the first `count` of them unlocked.
  void MakePlants(int unlocked, int total = 12) {
    // Plants from index `unlocked` on are created too, but locked. MakePlants(2) leaves pa_a and
    // pa_b open and locks the ten from pa_c to pa_l. The configuration knows twelve, so a larger
    // total would make plants without an entry.
    for (int i = 0; i < total; ++i) {
      MetaEntity* plant = meta().CreateEntity();
      plant->isPlant(true);
      plant->AddUniqueId(std::string("pa_") + static_cast<char>('a' + i));
      if (i >= unlocked) plant->isLocked(true);
    }
  }
  // Replaces the whole store: ids that are not listed are gone afterwards, not set to 0.
  void Stock(const Requirements& stock) { meta().ReplaceWarehouse(stock); }
  // Returns -1 for an id without an entry, to tell it from one stored with 0.
  int32_t Stored(const std::string& id) {
    const auto& plants = meta().warehouse().plants;
    auto it = plants.find(id);
    return it != plants.end() ? it->second : -1;
  }
  // Builds an open plant order by hand, without the drafting rules. The customer mark is what
  // makes OpenOrders find it, and the creation index keeps the ids apart.
  GameEntity* MakeOrder(const Requirements& requirements) {
    GameEntity* order = game().CreateEntity();
    order->AddOrder(requirements);
    order->AddUniqueId("order_" + std::to_string(order->creationIndex()));
    order->isPlantOrder(true);
    order->isCustomerOrder(true);
    return order;
  }
  // Orders flagged as destroyed stay in the group until EndFrame, so they are left out here. The
  // result is a separate list, and callers may flag orders while they walk it.
  std::vector<GameEntity*> OpenOrders() {
    std::vector<GameEntity*> open;
    for (GameEntity* e : game()
                             .GetGroup(GameMatcher::AllOf(GameMatcher::Order(), GameMatcher::CustomerOrder()))
                             .GetEntities<GameEntity>())
      if (!e->isDestroyed()) open.push_back(e);
    return open;
  }
  // The game cleanup's removal of flagged entities.
  void EndFrame() {
    // The entities are copied out first, because Destroy takes each one out of the group being
    // read. Pointers to them must not be used afterwards.
    std::vector<GameEntity*> flagged;
    for (GameEntity* e : game().GetGroup(GameMatcher::Destroyed()).GetEntities(flagged)) e->Destroy();
  }
  double Currency(const std::string& id) { return CurrencyExtensions::GetCurrency(meta(), id); }

  // Bound when the fixture object is built, so members of derived fixtures can use it in their
  // initializers.
  Contexts& contexts = Contexts::sharedInstance();
  MetaEntity* hero = nullptr;
};

}  // namespace orders_testing
