// The equipped-item queries on entering a level with 60 items on, and the
// hero-stat rebuild with 30 items on, beside the rebuild with none.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchEngine.h"
#include "core/config/ConfigManager.h"
#include "core/stats/HeroStatTypes.h"
#include "core/stats/UnitStatExtensions.h"
#include "ecs/Contexts.h"
#include "game/combat/items/ItemExtensions.h"
#include "game/world/hero/HeroStatExtensions.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/stats/stats.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/world/level/level.ecs.h"

namespace {

// Hats widen the harvest at every rarity and carry an effect from Rare on.
constexpr const char* kItemsConfig = R"json({
  "general_items": {"GeneralItemData": {"itemType": {"Hat": {"rarityData": "chain", "upgradeData": "-"}}}},
  "chain": {"RarityData": {"rarities": {"Common": {"maxLevel": 10, "nextRarity": "Rare"},
                                        "Rare": {"maxLevel": 10, "nextRarity": "Epic"}, "Epic": {"maxLevel": 10}}}},
  "dv_world_main": {"WorldConfig": {}},
  "bench_glow": {"ItemEffectConfig": {}},
  "bench_hat": {"ItemConfig": {"type": "Hat", "allowDuplicate": true, "passiveEffect": "bench_glow",
                               "baseEffect": {"attribute": "HARVEST_RADIUS", "modifier": "MUL", "baseValue": 1.05,
                                              "levelAdd": 0.01},
                               "rarityEffects": {"Rare": {"baseEffectModifier": 1.1, "effect": "bench_glow"},
                                                 "Epic": {"baseEffectModifier": 1.2, "effect": "bench_glow"}}}}
})json";

// Fixture for both benchmarks: it builds a hero and `count` equipped hats in the shared contexts,
// all before timing starts. Since those contexts are one global instance that the constructor and
// the destructor reset, two fixtures must not be alive at once.
class EquippedItems {
 public:
  explicit EquippedItems(int count) {
    contexts.Reset();
    ConfigManager::LoadJsonData(kItemsConfig);
    contexts.game().SetWorld("dv_world_main");
    MetaContext& meta = contexts.meta();
    ItemExtensions::InstallCanApplyItem(meta);
    for (int i = 0; i < count; ++i) {
      MetaEntity* item = ItemExtensions::CreateItem(meta, "bench_hat", ItemRarity::Epic, true);
      // Levels cycle through 1 to 10, staying within Epic's `maxLevel` of 10: item 0 gets level 1,
      // item 9 level 10, item 10 level 1 again.
      item->ReplaceItem(1, 1 + i % 10, ItemRarity::Epic);
      // The loop index serves as the slot index, so no two hats share a slot.
      item->AddEquippedItem("Hat", i);
    }
    hero = meta.CreateEntity();
    hero->AddUnitStats({});
    hero->isHeroStats(true);
    // The stats component must already be on the hero here. The hats' harvest effect is a
    // multiplier, so the base is 1 rather than 0.
    UnitStatExtensions::SetBaseValue(hero->unitStats(), HeroStatTypes::HARVEST_RADIUS, 1);
  }
  // Runs before the members are destroyed, so the entities go while the engine is still alive.
  ~EquippedItems() { contexts.Reset(); }

  BenchEngine engine;
  Contexts& contexts = Contexts::sharedInstance();
  MetaEntity* hero = nullptr;
};

void BM_EquippedItemEffectsOf60(benchmark::State& state) {
  EquippedItems items(60);
  MetaContext& meta = items.contexts.meta();
  size_t effects = 0;
  for (auto _ : state) {
    effects = ItemExtensions::GetEquippedItemBaseEffects(meta).size() +
              ItemExtensions::GetEquippedItemPassiveEffects(meta).size() +
              ItemExtensions::GetEquippedItemRarityEffects(meta).size();
    benchmark::DoNotOptimize(effects);
  }
  // Each Epic hat lists four effects: one base, one passive and two from rarity, as Rare's effect
  // stays beside Epic's. 60 hats give 60 + 60 + 120 = 240. The check sees the last iteration's
  // total and stays outside the timed loop.
  if (effects != 60 * 4) state.SkipWithError("not every effect was listed");
  state.SetItemsProcessed(state.iterations() * 60);
}

// Times the rebuild alone on one unchanged hero. With `count` 0 the config, world and hero are the
// same, so the gap between the two results is the cost of the items.
void ApplyStatsWith(benchmark::State& state, int count) {
  EquippedItems items(count);
  for (auto _ : state) UnitStatExtensions::ApplyStats(*items.hero);
  state.counters["items"] = count;
}

void BM_ApplyStatsWithNoItems_Baseline(benchmark::State& state) { ApplyStatsWith(state, 0); }
void BM_ApplyStatsWith30Items(benchmark::State& state) { ApplyStatsWith(state, 30); }

BENCHMARK(BM_EquippedItemEffectsOf60)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ApplyStatsWithNoItems_Baseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ApplyStatsWith30Items)->Unit(benchmark::kMicrosecond);

}  // namespace
