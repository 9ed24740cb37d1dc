/*
 * Script functions that let configured content and conditions end the pirate offer or ask about a
 * product's purchase and expiry history. Each call reads the shared contexts afresh and keeps no
 * result, while DescribeFields registers the script parameters under the names used in scripts.
 */
#include "game/shop/pirate_offers/PirateOfferScriptFunctions.h"

#include "ecs/Contexts.h"
#include "ecs/indices/TagEntityIndex.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptFields.h"
#include "game/shop/shop/ShopExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/shop/pirate_offers/pirate_offers.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "save/PurchasedProductsExtensions.h"

ScriptValue CompletePirateOfferVSF::Execute(FunctionData* data) const {
  if (data == nullptr || data->isSandbox) return ScriptValue();
  // Only the offer entity goes here. PirateOfferShipSystem collects the removal and sends the ship
  // away; the segment row index is not moved on.
  if (MetaEntity* offer = Contexts::sharedInstance().meta().pirateOfferEntity()) offer->Destroy();
  return ScriptValue();
}

ScriptValue NotPurchasedShopProductVSF::Execute(FunctionData* data) const {
  const MetaContext& meta = Contexts::sharedInstance().meta();
  return ScriptValue(PurchasedProductsExtensions::GetPurchasedProductCount(meta, productId.GetValue(data)) == 0);
}

void NotPurchasedShopProductVSF::DescribeFields(ScriptFields& fields) { fields.Add("productId", productId); }

ScriptValue NotPurchasedShopProductWithTagVSF::Execute(FunctionData* data) const {
  Contexts& contexts = Contexts::sharedInstance();
  // One purchased product settles the answer. A tag without products gives true, and products
  // without a unique id are passed over.
  for (const ConfigEntity* product : ContextsExtensions::GetEntitiesWithTag(contexts.config(), tag.GetValue(data)))
    if (product->hasUniqueId() &&
        PurchasedProductsExtensions::GetPurchasedProductCount(contexts.meta(), product->uniqueId().id) >= 1)
      return ScriptValue(false);
  return ScriptValue(true);
}

void NotPurchasedShopProductWithTagVSF::DescribeFields(ScriptFields& fields) { fields.Add("tag", tag); }

ScriptValue ExpiredAndNotActiveShopProductVSF::Execute(FunctionData* data) const {
  const std::string id = productId.GetValue(data);
  const MetaContext& meta = Contexts::sharedInstance().meta();
  // A product that expired twice, was bought 0 times and has no shop entity gives true; one
  // purchase or a running offer makes it false.
  return ScriptValue(PurchasedProductsExtensions::GetExpiredCount(meta, id) >= 1 &&
                     PurchasedProductsExtensions::GetPurchasedProductCount(meta, id) == 0 &&
                     ShopExtensions::GetProductEntity(id) == nullptr);
}

void ExpiredAndNotActiveShopProductVSF::DescribeFields(ScriptFields& fields) { fields.Add("productId", productId); }
