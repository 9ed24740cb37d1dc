/*
 * Answers four questions or commands that shop scripts put to the game: whether an offer slot is
 * free, whether an event product may still be bought, expire a product now, and price a gold pack.
 * Each Execute reads its script properties through GetValue, looks up state in the shared contexts
 * or through ShopExtensions, and returns a ScriptValue. The product concerned comes from the
 * call's item in the first two and from a property in the third. No state is kept between calls.
 * Bad pack data is reported by throwing ScriptError, while the event check answers false when
 * something is absent.
 */
#include "game/shop/shop/ShopScriptFunctions.h"

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "ecs/indices/TagEntityIndex.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptError.h"
#include "framework/script/ScriptFields.h"
#include "game/shop/shop/ShopExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "save/PurchasedProductsExtensions.h"

// The sold-out test comes before the tag search, so a sold-out item gives false even when no
// product with the tag is active. A call without data or item goes straight to the tag search.
ScriptValue NoActiveOfferVSF::Execute(FunctionData* data) const {
  if (data != nullptr && !data->item.empty())
    if (const ConfigEntity* product = ConfigManager::GetConfig(data->item))
      if (ShopExtensions::IsSoldOut(*product)) return ScriptValue(false);
  return ScriptValue(ShopExtensions::GetActiveProducts(tag.GetValue(data)).empty());
}

void NoActiveOfferVSF::DescribeFields(ScriptFields& fields) { fields.Add("tag", tag); }

ScriptValue CanPurchaseInEventVSF::Execute(FunctionData* data) const {
  if (data == nullptr || data->item.empty()) return ScriptValue(false);
  Contexts& contexts = Contexts::sharedInstance();
  if (!contexts.game().hasInGameEventWorld()) return ScriptValue(false);
  const MetaEntity* event =
      ContextsExtensions::GetEntityWithUniqueId(contexts.meta(), contexts.game().inGameEventWorld().eventId);
  if (event == nullptr || !event->hasInGameEventMetrics()) return ScriptValue(false);
  const auto& purchased = event->inGameEventMetrics().data.purchasedProducts;
  // A product with no entry for this event, or an event with no purchase map yet, counts as bought
  // zero times.
  int32_t bought = 0;
  if (purchased)
    if (const auto found = purchased->find(data->item); found != purchased->end()) bought = found->second;
  const int32_t limit = amount.GetValue(data);
  // With an amount of 3 and 1 bought, 2 is stored and the result is true; at 3 bought, 0 is stored
  // and the result is false.
  data->returnData.Set("remaining_amount", ScriptValue(limit - bought));
  return ScriptValue(bought < limit);
}

void CanPurchaseInEventVSF::DescribeFields(ScriptFields& fields) { fields.Add("amount", amount); }

ScriptValue ExpireShopProductVSF::Execute(FunctionData* data) const {
  const std::string product = id.GetValue(data);
  // The expiry is recorded whether or not the product has a live entity, so a product that is not
  // running can be expired too.
  PurchasedProductsExtensions::AddExpiredProduct(Contexts::sharedInstance().meta(), product, ShopExtensions::UtcNow());
  if (MetaEntity* live = ShopExtensions::GetProductEntity(product)) live->Destroy();
  return ScriptValue();
}

void ExpireShopProductVSF::DescribeFields(ScriptFields& fields) { fields.Add("id", id); }

ScriptValue GetDynamicGoldAmountVSF::Execute(FunctionData* data) const {
  const int32_t wanted = level.GetValue(data);
  const std::string wantedTag = tag.GetValue(data);
  const ConfigEntity* first = nullptr;
  const ConfigEntity* match = nullptr;
  const ConfigEntity* highest = nullptr;
  int32_t highestLevel = 0;
  // Three candidates are gathered in one pass: the first tagged entity, a plant unlocked exactly
  // at the wanted level, and the highest unlock below it. An exact match ends the loop, so plants
  // listed after it are not looked at.
  for (ConfigEntity* entity : ContextsExtensions::GetEntitiesWithTag(Contexts::sharedInstance().config(), wantedTag)) {
    if (first == nullptr) first = entity;
    if (!entity->hasPlantConfig()) continue;
    const int32_t unlock = entity->plantConfig().unlockLevel;
    if (unlock == wanted) {
      match = entity;
      break;
    }
    // Only plants the player already had count: a later plant seen first
    // must not push the pack down to the first plant's price.
    if (unlock < wanted && unlock > highestLevel) {
      highestLevel = unlock;
      highest = entity;
    }
  }
  // A lower plant wins over the exact match. For level 10 and plants listed with unlock levels 3,
  // 7 and 10, the plant of level 7 sets the price; the match serves when no lower one was seen
  // before it, and the first entity when neither exists.
  const ConfigEntity* plant = highest != nullptr ? highest : match != nullptr ? match : first;
  if (plant == nullptr || !plant->hasPlantConfig())
    throw ScriptError("GetDynamicGoldAmount: no plant with the tag \"" + wantedTag + "\"");
  const auto& costs = plant->plantConfig().upgradeCosts;
  const int32_t index = upgradeIndex.GetValue(nullptr);
  // The index counts from zero: with three upgrade costs, 0 to 2 are accepted and 3 throws.
  if (index < 0 || static_cast<size_t>(index) >= costs.size())
    throw ScriptError("GetDynamicGoldAmount: upgrade " + std::to_string(index) + " is outside the upgrade costs of " +
                      (plant->hasUniqueId() ? plant->uniqueId().id : wantedTag));
  // A cost of 200 with modifiers 1.5 and 2 gives 600; the result is not rounded here.
  return ScriptValue(costs[static_cast<size_t>(index)] * static_cast<double>(baseModifier.GetValue(nullptr)) *
                     static_cast<double>(packModifier.GetValue(nullptr)));
}

void GetDynamicGoldAmountVSF::DescribeFields(ScriptFields& fields) {
  fields.Add("level", level)
      .Add("tag", tag)
      .Add("upgradeIndex", upgradeIndex)
      .Add("baseModifier", baseModifier)
      .Add("packModifier", packModifier);
}
