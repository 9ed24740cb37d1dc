/*
 * Script functions that pay out currencies, scale a daily reward and draw random blueprint or item
 * ids. Each works with or without a call record and hands a value back to the calling script. The
 * two currency functions change the player's balances only where Grants allows it, but add to the
 * record's return data in sandboxed runs too. The random draws can read that same data to leave
 * out what the record already holds, so the order in which functions run on one record affects
 * what is drawn.
 */
#include "core/rewards/RewardScriptFunctions.h"

#include <algorithm>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/rewards/RewardHelper.h"
#include "ecs/Contexts.h"
#include "ecs/indices/TagEntityIndex.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptFields.h"
#include "framework/script/ScriptSeedScope.h"
#include "framework/utils/Dbg.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/shop/daily_rewards/daily_rewards.ecs.h"
#include "platform/engine/Engine.h"

namespace RewardScripts {

bool Grants(const FunctionData* data) { return data == nullptr || !data->isSandbox; }

// The null test comes first, so a property the script left out is not evaluated and counts as
// false.
bool IsTrue(const VelkScriptProperty<bool>& property, FunctionData* data) {
  return !property.IsNull() && property.GetValue(data);
}

ScriptValue Pair(ScriptValue first, ScriptValue second) {
  return ScriptValue(ScriptList{std::move(first), std::move(second)});
}

}  // namespace RewardScripts

namespace {

using RewardScripts::Grants;
using RewardScripts::IsTrue;
using RewardScripts::Pair;

// A player without a level component counts as level 0, below every positive unlock level.
int32_t PlayerLevel(MetaContext& meta) { return meta.hasPlayerLevel() ? meta.playerLevel().currentLevel : 0; }

// A draw over `count` candidates in the record's seeded scope, so a seeded
// pick repeats and leaves the generator's sequence as it was.
size_t Pick(size_t count, const FunctionData* data) {
  // The scope has to be a named local that lives until the draw is done. Both callers return early
  // on an empty list, so `count` is at least 1 here.
  ScriptSeedScope seed(data);
  return static_cast<size_t>(engine::Engine::Current().random().Range(0, static_cast<int32_t>(count)));
}

}  // namespace

ScriptValue AddCurrencyVelkScriptFunction::Execute(FunctionData* data) const {
  MetaContext& meta = Contexts::sharedInstance().meta();
  const std::string id = currency.GetValue(data);
  // The unlock level matters only when a fallback is given; without one a locked currency is
  // granted like any other. With an unlock level of 5, a level 4 player gets the fallback and a
  // level 5 player the currency.
  if (!lockedFallback.IsNull()) {
    ConfigEntity* config = ConfigManager::GetConfig(id);
    if (config != nullptr && config->hasCurrencyConfig() && PlayerLevel(meta) < config->currencyConfig().unlockLevel)
      return lockedFallback.GetValue(data);
  }
  // Evaluated once, so the granted, recorded and returned amounts agree even when a nested call
  // computes the value.
  const double value = amount.GetValue(data);
  if (Grants(data)) {
    // The event keeps "unknown" and the currency id for whatever the record leaves empty, or for
    // both without a record.
    CurrencyEventData event{"unknown", id};
    if (data != nullptr) {
      if (!data->source.empty()) event.type = data->source;
      if (!data->item.empty()) event.itemId = data->item;
    }
    CurrencyExtensions::AddCurrency(meta, id, value, event);
  }
  // Amounts add up per id: calls of 10 and 5 for one currency leave 15. This stays outside the
  // Grants check so that sandboxed runs record it too.
  if (data != nullptr) data->GetReturnData<OrderedMap<std::string, double>>(RewardKeys::kCurrencies)[id] += value;
  return Pair(id, value);
}

void AddCurrencyVelkScriptFunction::DescribeFields(ScriptFields& fields) {
  fields.Add("currency", currency).Add("amount", amount).Add("lockedFallback", lockedFallback);
}

ScriptValue AddInfiniteCurrencyInfiniteVelkScriptFunction::Execute(FunctionData* data) const {
  const std::string id = currency.GetValue(data);
  const float seconds = time.GetValue(data);
  if (Grants(data)) CurrencyExtensions::AddInfiniteCurrency(Contexts::sharedInstance().meta(), id, seconds);
  // Seconds add up per currency like amounts do, so 60 and then 30 record 90, while the returned
  // pair holds only this call's seconds.
  if (data != nullptr)
    data->GetReturnData<OrderedMap<std::string, float>>(RewardKeys::kInfiniteCurrencies)[id] += seconds;
  return Pair(id, seconds);
}

void AddInfiniteCurrencyInfiniteVelkScriptFunction::DescribeFields(ScriptFields& fields) {
  fields.Add("currency", currency).Add("time", time);
}

ScriptValue GetDailyRewardAmountVelkScriptFunction::Execute(FunctionData* data) const {
  Contexts& contexts = Contexts::sharedInstance();
  // Without the configuration the unlock level is 0, which makes the factor below the player's
  // level itself.
  const int32_t unlockLevel =
      contexts.config().hasDailyRewardConfig() ? contexts.config().dailyRewardConfig().unlockLevel : 0;
  // With an unlock level of 5, level 8 gives a factor of 3; level 5 gives 0 and level 3 gives -2,
  // and both are raised to 1.
  const int32_t times = std::max(PlayerLevel(contexts.meta()) - unlockLevel, 1);
  return baseValue.GetValue(data) * times;
}

void GetDailyRewardAmountVelkScriptFunction::DescribeFields(ScriptFields& fields) {
  fields.Add("baseValue", baseValue);
}

ScriptValue RandomBlueprintVelkScriptFunction::Execute(FunctionData* data) const {
  Contexts& contexts = Contexts::sharedInstance();
  const auto& tagged = ContextsExtensions::GetEntitiesWithTag(contexts.config(), "blueprint");
  std::vector<std::string> all;
  for (ConfigEntity* entity : tagged)
    if (entity->hasUniqueId()) all.push_back(entity->uniqueId().id);
  // Stays null when there is no record or no currency was recorded, and then no blueprint is left
  // out as already granted. The record's return data keeps the map alive while this points to it.
  const OrderedMap<std::string, double>* granted = nullptr;
  if (data != nullptr) {
    if (const ScriptValue* value = data->returnData.Find(RewardKeys::kCurrencies); value != nullptr && !value->IsNull())
      granted = value->As<std::shared_ptr<OrderedMap<std::string, double>>>().get();
  }
  const int32_t level = PlayerLevel(contexts.meta());
  std::vector<std::string> candidates;
  for (const std::string& id : all) {
    if (granted != nullptr && granted->contains(id)) continue;
    ConfigEntity* config = ConfigManager::GetConfig(id);
    // An id without a currency configuration has no unlock level to fail, so it stays a candidate.
    if (config != nullptr && config->hasCurrencyConfig() && config->currencyConfig().unlockLevel > level) continue;
    candidates.push_back(id);
  }
  // When every blueprint is granted or locked, the draw falls back to all of them, so the result
  // can then be a repeated or a locked one.
  if (candidates.empty()) candidates = all;
  if (candidates.empty()) {
    Dbg::LogWarning("RandomBlueprint: no configuration is tagged \"blueprint\"");
    return std::string();
  }
  // The tag index need not yield ids in a fixed order. Sorting ties a drawn index to the same id
  // each time, which a repeatable seeded pick depends on.
  std::sort(candidates.begin(), candidates.end());
  const std::string picked = candidates[Pick(candidates.size(), data)];
  // The pick is listed once however often it is drawn. The filter above does not read this list:
  // an id is avoided in later draws only once it appears among the record's currencies.
  if (data != nullptr) {
    auto& blueprints = data->GetReturnData<std::vector<std::string>>(RewardKeys::kRandomBlueprints);
    if (std::find(blueprints.begin(), blueprints.end(), picked) == blueprints.end()) blueprints.push_back(picked);
  }
  return picked;
}

ScriptValue RandomItemVelkScriptFunction::Execute(FunctionData* data) const {
  Contexts& contexts = Contexts::sharedInstance();
  std::string wanted = tag.IsNull() ? std::string() : tag.GetValue(data);
  // A missing tag and one that evaluates to empty text both end up as the default tag.
  if (wanted.empty()) wanted = "basic_item";
  // An unset type turns the type filter off. A type that is given but empty still filters, and
  // then matches only items whose configured type is empty.
  const std::optional<std::string> itemType =
      type.IsNull() ? std::nullopt : std::optional<std::string>(type.GetValue(data));
  std::vector<std::string> candidates;
  for (ConfigEntity* entity : ContextsExtensions::GetEntitiesWithTag(contexts.config(), wanted)) {
    if (!entity->hasUniqueId()) continue;
    if (itemType && (!entity->hasItemConfig() || entity->itemConfig().type != *itemType)) continue;
    candidates.push_back(entity->uniqueId().id);
  }
  // Uniqueness is relative to this record's items, not to what the player owns, so without a
  // record the flag has no effect.
  if (data != nullptr && IsTrue(isUnique, data)) {
    if (const ScriptValue* value = data->returnData.Find(RewardKeys::kItems); value != nullptr && !value->IsNull()) {
      for (const RewardItem& item : *value->As<std::shared_ptr<std::vector<RewardItem>>>()) {
        // Removes at most one candidate per recorded item, the last match: from a, b, a with one a
        // recorded, a, b remain. A reverse iterator's base() lies one past its element, hence the
        // std::next before the erase.
        auto last = std::find(candidates.rbegin(), candidates.rend(), item.id);
        if (last != candidates.rend()) candidates.erase(std::next(last).base());
      }
    }
  }
  // Unlike the blueprint draw, this one does not fall back to the excluded ids; callers get an
  // empty id.
  if (candidates.empty()) {
    Dbg::LogWarning("RandomItem: no item of the tag \"" + wanted + "\"" + (itemType ? " and type " + *itemType : ""));
    return std::string();
  }
  return candidates[Pick(candidates.size(), data)];
}

void RandomItemVelkScriptFunction::DescribeFields(ScriptFields& fields) {
  fields.Add("tag", tag).Add("type", type).Add("isUnique", isUnique);
}
