// One order completed and its replacement drafted, with the warehouse
// holding 10 kinds (baseline) and 100 kinds: coverage and gold read the
// whole stock.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchEngine.h"
#include "core/config/ConfigManager.h"
#include "core/stats/HeroStatTypes.h"
#include "core/stats/UnitStatExtensions.h"
#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "framework/script/VelkScript.h"
#include "game/island/warehouse/WarehouseExtensions.h"
#include "game/world/level/WorldScriptFunctions.h"
#include "game/world/orders/CompleteOrderSystem.h"
#include "game/world/orders/GenerateOrderSystem.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/core/stats/stats.ecs.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "generated/game/island/warehouse/warehouse.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "generated/game/world/orders/orders.ecs.h"
#include "platform/entities/Group.h"

namespace {

// A side island (no blocker, no xp) with `kinds` unlocked plants, each
// stocked, and four open orders.
class OrderIsland {
 public:
  // Everything the order script reads is in place before the systems run: config, currency, level,
  // stats and a stocked warehouse. The last two lines then ask for orders and run one frame, so
  // the island is ready for CompleteOne as soon as it is built.
  explicit OrderIsland(int kinds) {
    VelkScript::AddFunction<FixedOrderVSF>("FixedOrder");
    // The outer object stays open here; the loop appends one plant per kind, each after a comma,
    // and the closing brace is added when the text is loaded.
    std::string config = R"json({
      "gold": {"CurrencyConfig": {}},
      "bench_world": {"WorldConfig": {"currency": "gold", "orderFuncScript":
        "#FixedOrder(\"orderMinReq\":3,\"orderMaxReq\":9,\"orderMinType\":1,\"orderMaxType\":3,\"richTraderChance\":0)"}})json";
    for (int i = 0; i < kinds; ++i)
      config += ",\"bench_" + std::to_string(i) + "\": {\"PlantConfig\": {\"goldRewardPerPlant\": 2}}";
    ConfigManager::LoadJsonData(config + "}");
    MetaContext& meta = contexts.meta();
    // The unique id must equal the currency the world config names.
    MetaEntity* gold = meta.CreateEntity();
    gold->AddUniqueId("gold");
    gold->AddCurrency(0);
    meta.SetPlayerLevel(1);
    meta.SetStats(StatsData{});
    meta.SetWarehouse({});
    MetaEntity* hero = meta.CreateEntity();
    hero->AddUnitStats({});
    hero->isHeroStats(true);
    UnitStatExtensions::SetBaseValue(hero->unitStats(), HeroStatTypes::ORDER_PRICE_MULTIPLIER, 1);
    for (int i = 0; i < kinds; ++i) {
      MetaEntity* kind = meta.CreateEntity();
      kind->AddUniqueId("bench_" + std::to_string(i));
      kind->isPlant(true);
      // The stock is large so that completed orders hardly change it: even if each order took 9 of
      // the same kind, it would last for more than 111000 orders.
      WarehouseExtensions::AddToWarehouse(meta, kind->uniqueId().id, 1000000);
    }
    contexts.game().SetWorld("bench_world");
    // The generator is added before the completer, so within a frame it runs first and can answer
    // a completion only in the frame after. CompleteOne runs two frames for that reason.
    auto generate = std::make_unique<GenerateOrderSystem>(contexts);
    auto complete = std::make_unique<CompleteOrderSystem>(contexts, nullptr);
    systems.Add(std::move(generate));
    systems.Add(std::move(complete));
    contexts.game().CreateEntity()->isGenerateOrder(true);
    systems.Execute();
  }
  ~OrderIsland() {
    // The reactive systems stop watching before the contexts are emptied, so the reset gives them
    // nothing to collect.
    systems.DeactivateReactiveSystems();
    contexts.Reset();
  }
  // Completes the first open order, then lets the next frame replace it.
  void CompleteOne() {
    GameContext& game = contexts.game();
    // Leaving out Destroyed keeps an order that is finished but not yet removed from being
    // completed a second time.
    auto& open = game.GetGroup(
        GameMatcher::AllOf(GameMatcher::Order(), GameMatcher::CustomerOrder()).NoneOf(GameMatcher::Destroyed()));
    // Only the first order is taken. With none open the loop does nothing, and the two frames
    // still run.
    for (GameEntity* order : open.GetEntities(buffer)) {
      order->AddCompleteOrder(engine::Vec2{0.5f, 0.5f}, false);
      break;
    }
    systems.Execute();
    // The feature holds just the two order systems, so entities flagged Destroyed are removed by
    // hand, between the frames. The buffer can be filled again because the list of open orders is
    // no longer needed.
    for (GameEntity* done : game.GetGroup(GameMatcher::Destroyed()).GetEntities(buffer)) done->Destroy();
    systems.Execute();
  }
  // Counts each CustomerOrder entity, including one flagged Destroyed, so it is meant to be read
  // after CompleteOne has cleared those.
  size_t OpenOrders() { return contexts.game().GetGroup(GameMatcher::CustomerOrder()).count(); }

  BenchEngine bench;
  Contexts& contexts = Contexts::sharedInstance();
  Feature systems;
  // Kept as a member so its storage is reused from pass to pass.
  std::vector<GameEntity*> buffer;
};

void CompleteAndReplace(benchmark::State& state, int kinds) {
  OrderIsland island(kinds);
  // With fewer or more than four orders the runs would not be comparable; after SkipWithError the
  // loop below is not entered.
  if (island.OpenOrders() != 4) state.SkipWithError("the orders did not come");
  for (auto _ : state) island.CompleteOne();
  state.SetItemsProcessed(state.iterations());
  // Still 4 at the end if every completed order was replaced.
  state.counters["open"] = static_cast<double>(island.OpenOrders());
}

// Only the number of kinds differs between the two runs, so the gap between their times is the
// cost of the larger stock.
void BM_OrderCompleteAndReplace10_Baseline(benchmark::State& state) { CompleteAndReplace(state, 10); }
void BM_OrderCompleteAndReplace100(benchmark::State& state) { CompleteAndReplace(state, 100); }
BENCHMARK(BM_OrderCompleteAndReplace10_Baseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OrderCompleteAndReplace100)->Unit(benchmark::kMicrosecond);

}  // namespace
