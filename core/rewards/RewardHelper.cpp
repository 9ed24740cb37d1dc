/*
 * Turns what reward functions left in a FunctionData record into lists and totals that can be
 * shown. Each kind of reward is read under its own key, wrapped in a shared entry and added both
 * to its own container and to allRewards. GetRewardData can add several records to the same data,
 * so amounts merge by id where a kind allows it. PreviewFirstReward runs functions on a record of
 * its own to learn what they would give.
 */
#include "core/rewards/RewardHelper.h"

#include <algorithm>
#include <utility>

#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/utils/Guid.h"
#include "generated/MetaEntity.h"
#include "generated/game/combat/items/items.ecs.h"
#include "ui/overlays/SpriteLoader.h"

// Adds up the amounts whatever their ids; null entries are skipped.
double RewardViewModel::TotalAmount(const std::vector<Reward>& rewards) {
  double total = 0;
  for (const auto& [id, reward] : rewards)
    if (reward) total += reward->amount;
  return total;
}

RewardEntry RewardViewModel::FromAmount(double amount) {
  auto entry = std::make_shared<RewardViewModel::RewardData>();
  entry->amount = amount;
  return entry;
}

RewardEntry RewardViewModel::FromItem(MetaEntity& item) {
  auto entry = std::make_shared<RewardViewModel::RewardData>();
  entry->itemEntity = entities::EntityHandle<MetaEntity>(&item);
  // The rarity is copied here, but HasRarity stays unset; only FromRarity sets it, for a reward
  // known by rarity without an item entity.
  if (item.hasItem()) entry->rarity = item.item().rarity;
  return entry;
}

RewardEntry RewardViewModel::FromRarity(ItemRarity rarity) {
  auto entry = std::make_shared<RewardViewModel::RewardData>();
  entry->rarity = rarity;
  entry->HasRarity = true;
  return entry;
}

RewardEntry RewardViewModel::FromCustom(engine::SpritePtr sprite, double amount) {
  auto entry = std::make_shared<RewardViewModel::RewardData>();
  entry->customSprite = std::move(sprite);
  entry->amount = amount;
  entry->IsCustom = true;
  return entry;
}

namespace RewardHelper {

namespace {

// Null when the key is absent or holds null, so callers can skip that kind. The pointer is
// borrowed from the record and must not be used after it.
template <class T>
const T* Find(const FunctionData& record, const char* key) {
  const ScriptValue* value = record.returnData.Find(key);
  if (value == nullptr || value->IsNull()) return nullptr;
  return value->As<std::shared_ptr<T>>().get();
}

bool Listed(const RewardData& data, const std::string& id) {
  return std::any_of(data.allRewards.begin(), data.allRewards.end(),
                     [&](const auto& reward) { return reward.first == id; });
}

}  // namespace

// Adds to the data instead of resetting it, and returns the same reference. A null record leaves
// it untouched.
RewardData& GetRewardData(const FunctionData* record, RewardData& data) {
  if (record == nullptr) return data;
  if (const auto* currencies = Find<OrderedMap<std::string, double>>(*record, RewardKeys::kCurrencies)) {
    for (const auto& [id, amount] : *currencies) {
      auto found = data.currencies.find(id);
      if (found != data.currencies.end()) {
        // The entry is shared with allRewards, so the listed amount grows too: 5 and then 3 of one
        // currency leave a single entry of 8 in both places.
        found->second->amount += amount;
      } else {
        data.currencies.insert(id, RewardViewModel::FromAmount(amount));
      }
      data.totalDict[id] += amount;
      // Listed once per id, as a second listing would show the merged sum twice.
      if (!Listed(data, id)) data.allRewards.emplace_back(id, data.currencies.at(id));
    }
  }
  if (const auto* items = Find<std::vector<RewardItem>>(*record, RewardKeys::kItems)) {
    for (const RewardItem& item : *items) {
      MetaEntity* entity = item.entity.Get();
      RewardEntry entry =
          entity != nullptr ? RewardViewModel::FromItem(*entity) : RewardViewModel::FromRarity(item.rarity);
      // Items are not merged: two with the same id give two entries of amount 1 and a total of 2.
      entry->amount = 1;
      data.items.emplace_back(item.id, entry);
      data.allRewards.emplace_back(item.id, entry);
      data.totalDict[item.id] += 1;
    }
  }
  if (const auto* points = Find<OrderedMap<std::string, double>>(*record, RewardKeys::kTaskSetPoint)) {
    for (const auto& [id, amount] : *points) {
      data.taskSetPoints[id] += amount;
      // The points add up per id in taskSetPoints, but each run is listed separately and totalDict
      // is left out.
      data.allRewards.emplace_back(id, RewardViewModel::FromAmount(amount));
    }
  }
  if (const auto* materials = Find<OrderedMap<std::string, double>>(*record, RewardKeys::kMaterials)) {
    for (const auto& [id, amount] : *materials) {
      auto found = data.materials.find(id);
      if (found != data.materials.end()) {
        // Only the entry in materials is merged: 5 and then 3 leave 8 here, while allRewards lists
        // 5 and 3.
        found->second->amount += amount;
      } else {
        data.materials.insert(id, RewardViewModel::FromAmount(amount));
      }
      data.totalDict[id] += amount;
      // Listed every time, with this run's amount alone: an entry of its
      // own, so a later run's sum into the merged entry leaves it be.
      data.allRewards.emplace_back(id, RewardViewModel::FromAmount(amount));
    }
  }
  if (const ScriptValue* orderCount = record->returnData.Find(RewardKeys::kOrderCount);
      orderCount != nullptr && !orderCount->IsNull())
    data.orderCount += orderCount->As<int32_t>();
  if (const auto* blueprints = Find<std::vector<std::string>>(*record, RewardKeys::kRandomBlueprints)) {
    for (const std::string& id : *blueprints) {
      auto found = data.currencies.find(id);
      // This only marks currencies already gathered, so it must come after the currency block; an
      // id without one is passed over.
      if (found != data.currencies.end()) found->second->randomBlueprint = true;
    }
  }
  if (const auto* custom = Find<OrderedMap<std::string, double>>(*record, RewardKeys::kCustomRewards)) {
    for (const auto& [sprite, amount] : *custom) {
      RewardEntry entry = RewardViewModel::FromCustom(SpriteLoader::GetSprite(sprite), amount);
      // A fresh key for each reward keeps two with the same sprite apart. They are not counted in
      // totalDict.
      const std::string key = NewGuid();
      data.customRewards.emplace_back(key, entry);
      data.allRewards.emplace_back(key, entry);
    }
  }
  return data;
}

RewardData GetRewardData(const FunctionData* record) {
  RewardData data;
  GetRewardData(record, data);
  return data;
}

std::pair<std::string, RewardEntry> PreviewFirstReward(
    const std::vector<std::shared_ptr<AbstractVelkScriptFunction>>& functions) {
  FunctionData record;
  // Set before the first function runs, so each can see that it is working on a sandbox record.
  record.isSandbox = true;
  for (const auto& function : functions)
    if (function) function->Execute(&record);
  RewardData rewards = GetRewardData(&record);
  if (rewards.allRewards.empty()) return {};
  // First means first in the order GetRewardData reads the kinds, not the order of the functions:
  // a currency comes before an item even if the item's function ran earlier. With no rewards the
  // pair holds an empty id and a null entry.
  return rewards.allRewards.front();
}

bool HasAnyReward(const RewardData& data) {
  // Task set points and the order count are not looked at, so data holding only those gives false.
  return !data.currencies.empty() || !data.items.empty() || !data.materials.empty() || !data.customRewards.empty();
}

}  // namespace RewardHelper
