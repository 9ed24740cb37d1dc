/*
 * Script functions that decide what a killed enemy drops and create it through
 * CollectibleDropExtensions. DropCurrency draws its chance, writes the currency and amount into
 * the call's arguments and then asks its condition; LimitCurrencyDrop, made to be such a
 * condition, reads those two arguments and keeps the run's total in the world's dungeon data.
 * GetHeroStat and the chance draw both read the hero through HeroStat.
 */
#include "game/combat/drops/CollectibleDropScriptFunctions.h"

#include "core/stats/StatAttribute.h"
#include "core/stats/UnitStatExtensions.h"
#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptFields.h"
#include "game/combat/drops/CollectibleDropExtensions.h"
#include "game/world/collectibles/CollectibleEffects.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/stats/stats.ecs.h"
#include "generated/game/combat/dungeons/dungeons.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"

namespace {

// Gives 0 when there is no hero stats entity or it has no stats, which makes a drop that depends
// on chanceStat fail.
double HeroStat(const std::string& stat) {
  const MetaEntity* hero = Contexts::sharedInstance().meta().heroStatsEntity();
  return hero != nullptr && hero->hasUnitStats()
             ? UnitStatExtensions::GetStatFinalValue(hero->unitStats(), StatAttribute{stat})
             : 0;
}

}  // namespace

ScriptValue DropCurrencyVSF::Execute(FunctionData* data) const {
  engine::Vec3 position;
  if (data == nullptr || !data->GetArg("position", position)) return ScriptValue();
  if (!chanceStat.IsNull()) {
    // A chance of 0 never drops and one of 1 always does, whatever the draw.
    const double chance = HeroStat(chanceStat.GetValue(data));
    // A chance of 0.3 lets a draw of 0.25 through and stops one of 0.3.
    if (chance < 1 && !(CollectibleEffects::RandomValue() < chance)) return ScriptValue();
  }
  // Read once, so what the condition counts is what drops.
  const std::string currency = id.GetValue(data);
  const double value = amount.GetValue(data);
  // Set before the condition is evaluated, as it has no other way to learn what is about to drop.
  data->args.Set("currency_id", ScriptValue(currency));
  data->args.Set("currency_amount", ScriptValue(value));
  // Asked last, after the chance draw. LimitCurrencyDrop counts the amount as it says yes, so
  // asking it before a draw that then fails would count loot that never fell.
  if (!condition.IsNull() && !condition.GetValue(data)) return ScriptValue();
  CollectibleDropExtensions::DropCurrency(Contexts::sharedInstance().game(), position, currency, value);
  return ScriptValue();
}

void DropCurrencyVSF::DescribeFields(ScriptFields& fields) {
  fields.Add("id", id).Add("amount", amount).Add("chanceStat", chanceStat).Add("condition", condition);
}

ScriptValue DropItemVSF::Execute(FunctionData* data) const {
  engine::Vec3 position;
  if (data == nullptr || !data->GetArg("position", position)) return ScriptValue();
  CollectibleDropExtensions::DropItem(Contexts::sharedInstance().game(), position, id.GetValue(data),
                                      rarity.GetValue(data));
  return ScriptValue();
}

void DropItemVSF::DescribeFields(ScriptFields& fields) { fields.Add("id", id).Add("rarity", rarity); }

ScriptValue GetHeroStatVSF::Execute(FunctionData* data) const {
  return ScriptValue(HeroStat(stat.GetValue(data)) * mp.GetValue(data));
}

void GetHeroStatVSF::DescribeFields(ScriptFields& fields) { fields.Add("stat", stat).Add("mp", mp); }

// Answering true also adds to the total, so it must be evaluated once per drop and only when
// nothing else can still refuse it.
ScriptValue LimitCurrencyDropVSF::Execute(FunctionData* data) const {
  std::string currency;
  double value = 0;
  if (data == nullptr || !data->GetArg("currency_id", currency) || !data->GetArg("currency_amount", value))
    return ScriptValue(false);
  GameEntity* world = Contexts::sharedInstance().game().worldEntity();
  // Outside a run there is no total to keep: nothing limited drops.
  if (world == nullptr || !world->hasDungeon()) return ScriptValue(false);
  // Held by reference, so the total changes inside the dungeon component itself and lasts as long
  // as that data does.
  auto& dropped = world->dungeon().data.droppedCurrencies;
  auto found = dropped.find(currency);
  if (found == dropped.end()) {
    dropped.insert_or_assign(currency, value);
    return ScriptValue(true);
  }
  // Compares the total before this drop. With a maxAmount of 100 and 90 dropped, a drop of 25 is
  // allowed and brings the total to 115; the next is refused.
  if (!(maxAmount.GetValue(data) > found->second)) return ScriptValue(false);
  found->second += value;
  return ScriptValue(true);
}

void LimitCurrencyDropVSF::DescribeFields(ScriptFields& fields) { fields.Add("maxAmount", maxAmount); }
