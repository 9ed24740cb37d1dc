/*
 * Connects scripts to the spawn-time boosters: arguments are read from the script call, and the
 * results are read from or stored in the shared contexts. The bought tier lives in one meta
 * component, which the activation raises and the two queries read; a missing component means that
 * nothing is bought. The two functions that alter the hero's spawn time change nothing in a
 * sandbox run, and both store their value before they refresh the hero's stats.
 */
#include "game/island/boosters/BoostedSpawnTimeScriptFunctions.h"

#include <algorithm>

#include "core/stats/HeroStatTypes.h"
#include "core/stats/UnitStatExtensions.h"
#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptFields.h"
#include "game/island/boosters/BoostedSpawnTimeExtensions.h"
#include "game/world/hero/HeroStatExtensions.h"
#include "game/world/level/WorldExtensions.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/game/island/boosters/boosters.ecs.h"
#include "generated/game/world/level/level.ecs.h"

namespace {

// Tiers run from 0 to 3, so once tier 3 is bought nothing higher is for sale.
constexpr int32_t kLastTier = 3;

bool IsSandbox(const FunctionData* data) { return data != nullptr && data->isSandbox; }

}  // namespace

ScriptValue ActivateBoostedSpawnTimeVSF::Execute(FunctionData* data) const {
  if (IsSandbox(data)) return ScriptValue();
  Contexts& contexts = Contexts::sharedInstance();
  MetaContext& meta = contexts.meta();
  const int32_t requested = index.GetValue(data);
  // With tier 2 bought, a request for 1 keeps 2 and a request for 3 gives 3; with none bought the
  // request is taken as it is.
  meta.ReplaceBoostedSpawnTime(meta.hasBoostedSpawnTime() ? std::max(requested, meta.boostedSpawnTime().index)
                                                          : requested);
  const WorldConfigComponent* world = WorldExtensions::GetCurrentWorld();
  MetaEntity* hero = meta.heroStatsEntity();
  // The tier is stored first because the base value is worked out from `meta`. Outside a world
  // only the tier changes.
  if (world != nullptr && hero != nullptr && hero->hasUnitStats())
    UnitStatExtensions::SetBaseValue(hero->unitStats(), HeroStatTypes::SPAWN_TIME,
                                     BoostedSpawnTimeExtensions::GetBaseSpawnTime(meta, *world));
  return ScriptValue();
}

void ActivateBoostedSpawnTimeVSF::DescribeFields(ScriptFields& fields) { fields.Add("index", index); }

ScriptValue GetNextBoostedSpawnTimeVSF::Execute(FunctionData*) const {
  const MetaContext& meta = Contexts::sharedInstance().meta();
  // After tier 3 this returns 4, which is not a tier on sale; CanBuyBoostedSpawnTimeVSF answers
  // false by then.
  return ScriptValue(meta.hasBoostedSpawnTime() ? meta.boostedSpawnTime().index + 1 : 0);
}

ScriptValue CanBuyBoostedSpawnTimeVSF::Execute(FunctionData*) const {
  const MetaContext& meta = Contexts::sharedInstance().meta();
  return ScriptValue(!meta.hasBoostedSpawnTime() || meta.boostedSpawnTime().index < kLastTier);
}

MetaEntity* OnBoostedSpawnTimeTriggerVSF::CreateTrigger(FunctionData* data) const {
  MetaEntity* trigger = Contexts::sharedInstance().meta().CreateEntity();
  trigger->AddOnBoostedSpawnTimeTrigger(index.GetValue(data));
  return trigger;
}

void OnBoostedSpawnTimeTriggerVSF::DescribeFields(ScriptFields& fields) { fields.Add("index", index); }

ScriptValue AddWorldSpawnTimeModifierVSF::Execute(FunctionData* data) const {
  if (IsSandbox(data)) return ScriptValue(false);
  Contexts& contexts = Contexts::sharedInstance();
  // The factor is replaced, so a second call with 0.5 leaves 0.5 and does not multiply onto the
  // first.
  contexts.game().ReplaceWorldSpawnTimeBooster(mul.GetValue(data));
  if (MetaEntity* hero = contexts.meta().heroStatsEntity()) UnitStatExtensions::ApplyStats(*hero);
  return ScriptValue(true);
}

void AddWorldSpawnTimeModifierVSF::DescribeFields(ScriptFields& fields) { fields.Add("mul", mul); }
