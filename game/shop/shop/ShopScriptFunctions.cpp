#include "game/shop/shop/ShopScriptFunctions.h"

#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptFields.h"
#include "game/core/config/ConfigManager.h"
#include "game/shop/shop/ShopExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/game/core/config/config.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "save/PurchasedProductsExtensions.h"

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
  int32_t bought = 0;
  if (purchased)
    if (const auto found = purchased->find(data->item); found != purchased->end()) bought = found->second;
  const int32_t limit = amount.GetValue(data);
  data->returnData.Set("remaining_amount", ScriptValue(limit - bought));
  return ScriptValue(bought < limit);
}

void CanPurchaseInEventVSF::DescribeFields(ScriptFields& fields) { fields.Add("amount", amount); }

ScriptValue ExpireShopProductVSF::Execute(FunctionData* data) const {
  const std::string product = id.GetValue(data);
  PurchasedProductsExtensions::AddExpiredProduct(Contexts::sharedInstance().meta(), product, ShopExtensions::UtcNow());
  if (MetaEntity* live = ShopExtensions::GetProductEntity(product)) live->Destroy();
  return ScriptValue();
}

void ExpireShopProductVSF::DescribeFields(ScriptFields& fields) { fields.Add("id", id); }
