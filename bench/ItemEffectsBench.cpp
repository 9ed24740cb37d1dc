// Equipped items on the hero: entering a level with 60 equipped items, each
// with three reached rarity effects and a passive effect that make effect
// entities, and the hero-stat rebuild over 30 items with a base effect and
// stat changes. The level entry starts from no effect entities every time,
// so each pass creates them all.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchEngine.h"
#include "core/config/ConfigManager.h"
#include "core/stats/HeroStatTypes.h"
#include "core/stats/ModifyStatVelkScriptFunction.h"
#include "core/stats/UnitStatExtensions.h"
#include "ecs/Contexts.h"
#include "framework/script/VelkScript.h"
#include "game/combat/harvest_effects/HarvestEffectScriptFunctions.h"
#include "game/combat/item_effects/ApplyItemEffectsSystem.h"
#include "game/world/hero/HeroStatExtensions.h"
#include "generated/EffectContext.h"
#include "generated/EffectEntity.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "generated/core/stats/stats.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/world/level/level.ecs.h"

namespace {

// A ring chain Common, Rare, Epic; "ring" makes an effect entity on every
// rarity and passively, "charm" changes the hero's speed on each instead.
constexpr const char* kItems = R"json({
  "items": {"GeneralItemData": {"itemType": {"Ring": {"rarityData": "rings"}}}},
  "rings": {"RarityData": {"rarities": {"Common": {"maxLevel": 5, "nextRarity": "Rare"},
                                        "Rare": {"maxLevel": 5, "nextRarity": "Epic"}, "Epic": {"maxLevel": 5}}}},
  "ring": {"ItemConfig": {"type": "Ring", "passiveEffect": "extra",
                          "rarityEffects": {"Common": {"effect": "extra"}, "Rare": {"effect": "extra"},
                                            "Epic": {"effect": "extra"}}}},
  "charm": {"ItemConfig": {"type": "Ring", "passiveEffect": "quick",
                           "baseEffect": {"attribute": "SPEED", "modifier": "ADD", "baseValue": 1,
                                          "levelModifier": 0.1, "levelAdd": 0},
                           "rarityEffects": {"Common": {"effect": "quick"}, "Rare": {"effect": "quick"},
                                             "Epic": {"effect": "quick"}}}},
  "extra": {"ItemEffectConfig": {"effect": "#DropExtraMaterialOnHarvest(\"extraAmount\":0.25)"}},
  "quick": {"ItemEffectConfig": {"effect": "#ModifyStat(\"stat\":\"SPEED\",\"type\":\"MUL\",\"amount\":1.01)"}}
})json";

// Gives the player count equipped copies of one config, with ids such as ring_0 to ring_59 and the
// loop index as the equip index, so no two share either. They are Epic, the last rarity of the
// chain, so the effects of all three rarities count as reached.
void Equip(MetaContext& meta, const std::string& configId, int count) {
  for (int i = 0; i < count; ++i) {
    MetaEntity* item = meta.CreateEntity();
    item->AddUniqueId(configId + "_" + std::to_string(i));
    item->AddConfigId(configId);
    item->AddItemType("Ring");
    item->AddItem(1, 3, ItemRarity::Epic);
    item->AddEquippedItem("Ring", i);
  }
}

// Common start of both benchmarks: empty contexts, the two script functions that the effect
// scripts in kItems call, the items themselves and a world. Equip relies on the configs being
// loaded, so it comes after this.
void Setup(Contexts& contexts) {
  contexts.Reset();
  VelkScript::AddFunction<DropExtraMaterialOnHarvestVSF>("DropExtraMaterialOnHarvest");
  VelkScript::AddFunction<ModifyStatVelkScriptFunction>("ModifyStat");
  ConfigManager::LoadJsonData(kItems);
  contexts.game().SetWorld("bench_world");
}

// Times only the system's reaction to a level entry. 60 rings with three rarity effects and one
// passive effect each should give 60 x 4 = 240 effect entities per pass, which the effects counter
// lets you check.
void LevelEntryWith60EquippedItems(benchmark::State& state) {
  BenchEngine bench;
  Contexts& contexts = Contexts::sharedInstance();
  Setup(contexts);
  Equip(contexts.meta(), "ring", 60);
  ApplyItemEffectsSystem effects{contexts};
  effects.Initialize();
  effects.Execute();  // the equip collector's first pass
  GameEntity* level = contexts.game().CreateEntity();
  // The state entity exists before the loop but is not marked as entering yet; the loop raises
  // that flag itself.
  level->isLevelGameState(true);
  std::vector<EffectEntity*> made;
  for (auto _ : state) {
    state.PauseTiming();
    made.clear();
    // The entities are gathered first and destroyed in a second loop, so the context is not
    // changed while it is being walked. Without this clearing, effects would pile up or already be
    // there, and passes would differ.
    for (EffectEntity* e : contexts.effect().GetEntities<EffectEntity>()) made.push_back(e);
    for (EffectEntity* e : made) e->Destroy();
    // The flag is lowered and raised again so that each pass is a new entry. Left up from the pass
    // before, it would give the system no change to react to.
    level->isOnEnteringGameState(false);
    level->isOnEnteringGameState(true);
    state.ResumeTiming();
    effects.Execute();
  }
  // Earlier effects are cleared at the start of each pass, so this is the number made by the last
  // pass alone, not a running total.
  state.counters["effects"] = static_cast<double>(contexts.effect().count());
  effects.TearDown();
  contexts.Reset();
}
BENCHMARK(LevelEntryWith60EquippedItems);

// Times one full rebuild of the hero's stats. 30 charms bring 30 base effects and 30 x 4 = 120
// multiplying changes, all on SPEED, so the work lands on a single stat.
void ApplyStatsWith30Items(benchmark::State& state) {
  BenchEngine bench;
  Contexts& contexts = Contexts::sharedInstance();
  Setup(contexts);
  Equip(contexts.meta(), "charm", 30);
  MetaEntity* hero = contexts.meta().CreateEntity();
  hero->AddUnitStats({});
  hero->isHeroStats(true);
  // The base is set once, outside the loop, and each rebuild has to start from it again.
  UnitStatExtensions::SetBaseValue(hero->unitStats(), HeroStatTypes::SPEED, 5);
  for (auto _ : state) {
    UnitStatExtensions::ApplyStats(*hero);
    benchmark::DoNotOptimize(hero->unitStats().dict.size());
  }
  // The final speed should not depend on how many passes ran. A rebuild that added to the result
  // of the previous one would show up here as a value that grows with the iteration count.
  state.counters["speed"] = UnitStatExtensions::GetStatFinalValue(hero->unitStats(), HeroStatTypes::SPEED);
  contexts.Reset();
}
BENCHMARK(ApplyStatsWith30Items);

}  // namespace
