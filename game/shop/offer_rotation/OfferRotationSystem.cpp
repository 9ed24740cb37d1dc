/*
 * Brings back an expired shop product for the rest of the UTC day. Execute checks that no rotating
 * offer is present and that the date kept in the stats differs from today, then CreateOffer
 * filters the tagged products, picks one at random and adds a shop entity that runs until
 * midnight. The stored date, not the entity, limits the rolls to one a day, so an offer that ends
 * early is not replaced until the date changes. The reset command works on the same two pieces of
 * state and leaves the new roll to Execute.
 */
#include "game/shop/offer_rotation/OfferRotationSystem.h"

#include "ecs/Contexts.h"
#include "ecs/indices/TagEntityIndex.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/RandomUtils.h"
#include "game/shop/shop/ShopExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/shop/offer_rotation/offer_rotation.ecs.h"
#include "generated/game/shop/pirate_offers/pirate_offers.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "save/PurchasedProductsExtensions.h"
#include "ui/utils/ConsoleLog.h"

namespace {

// The separator goes in only once there is text, so two ids "a" and "b" with ", " give "a, b", and
// an empty list gives an empty string.
std::string Join(const std::vector<std::string>& ids, const char* separator) {
  std::string text;
  for (const std::string& id : ids) {
    if (!text.empty()) text += separator;
    text += id;
  }
  return text;
}

bool IsCandidate(const MetaContext& meta, const ConfigEntity& product) {
  const std::string& id = product.uniqueId().id;
  if (meta.hasPirateOffer() && meta.pirateOffer().offer == id) return false;
  // An entity with this id means the product is already in the meta context, and CreateOffer would
  // add a second one under the same unique id.
  if (ContextsExtensions::GetEntityWithUniqueId(const_cast<MetaContext&>(meta), id) != nullptr) return false;
  // Only products that were on offer and ran out come back.
  if (PurchasedProductsExtensions::GetExpiredCount(meta, id) == 0) return false;
  if (!product.hasShopProductConfig()) return false;
  const ShopProductConfigComponent& config = product.shopProductConfig();
  // Only -1 is unlimited here: any other negative limit is already reached.
  if (config.purchaseAmount != -1 &&
      PurchasedProductsExtensions::GetPurchasedProductCount(meta, id) >= config.purchaseAmount)
    return false;
  // The condition runs last, after the cheaper exclusions, and gets the product id as its item. A
  // product without a condition passes.
  if (config.purchasableFunc) {
    FunctionData data;
    data.item = id;
    if (!config.purchasableFunc->Execute(&data).As<bool>()) return false;
  }
  return true;
}

}  // namespace

void OfferRotationSystem::Execute() {
  MetaContext& meta = contexts_.meta();
  if (meta.isRotatingOffer() || !meta.hasStats()) return;
  const DateTime today = ShopExtensions::UtcNow().DatePart();
  if (meta.stats().data.dailyRotatingOfferLastDate == today) return;
  CreateOffer();
  // Set even after an empty roll: one roll a day.
  meta.stats().data.dailyRotatingOfferLastDate = today;
}

std::vector<std::string> OfferRotationSystem::GetPossibleOffers(Contexts& contexts) {
  std::vector<std::string> ids;
  for (ConfigEntity* product : ContextsExtensions::GetEntitiesWithTag(contexts.config(), kTag))
    if (IsCandidate(contexts.meta(), *product)) ids.push_back(product->uniqueId().id);
  return ids;
}

void OfferRotationSystem::CreateOffer() {
  pool_.clear();
  pool_ = GetPossibleOffers(contexts_);
  // RandomElement needs at least one id to pick from.
  if (pool_.empty()) return;
  Dbg::Log("Offer rotation pool: " + Join(pool_, ", "));
  const std::string id = RandomUtils::RandomElement(pool_);
  const DateTime now = ShopExtensions::UtcNow();
  const DateTime midnight = now.NextMidnight();
  MetaEntity* offer = contexts_.meta().CreateEntity();
  offer->AddUniqueId(id);
  offer->isShopProduct(true);
  offer->isRotatingOffer(true);
  // The lifetime is a number of seconds taken from the same clock reading as the midnight: a roll
  // at 18:00 gives 6 hours, or 21600 seconds.
  offer->AddTimedShopProduct(midnight.SecondsSince(now));
}

void OfferRotationSystem::ResetRotatingOffer() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  MetaEntity* offer = meta.rotatingOfferEntity();
  if (offer == nullptr) return;
  if (offer->hasTimedShopProduct()) offer->timedShopProduct().remainingTime = 0;
  // Execute compares dates for equality, so yesterday's date is enough to permit another roll, but
  // that roll still waits until the flagged entity is gone.
  if (meta.hasStats()) meta.stats().data.dailyRotatingOfferLastDate = ShopExtensions::UtcNow().DatePart().AddDays(-1);
}

void OfferRotationSystem::PrintPossibleOffers() {
  const std::vector<std::string> ids = GetPossibleOffers(Contexts::sharedInstance());
  Dbg::Log("Offer rotation pool: " + Join(ids, ", "));
  ConsoleLog::Write(Join(ids, "\n"));
}
