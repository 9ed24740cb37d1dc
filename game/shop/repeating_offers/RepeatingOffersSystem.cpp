/*
 * Creates shop products for repeating offers that are due. A refresh request in the meta context
 * leads to Execute, which consumes the requests and calls Refresh; Initialize runs the same pass
 * at the start. Refresh walks the configured offers, gets each one's date from GetLastPurchaseDate
 * and adds a product entity when the interval has passed and no product exists yet.
 */
#include "game/shop/repeating_offers/RepeatingOffersSystem.h"

#include <vector>

#include "ecs/Contexts.h"
#include "framework/utils/Dbg.h"
#include "game/shop/shop/ShopExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/ConfigMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/shop/repeating_offers/repeating_offers.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "platform/entities/Group.h"

RepeatingOffersSystem::RepeatingOffersSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta().CreateCollector(MetaMatcher::RefreshRepeatingOffers())), contexts_(contexts) {}

std::optional<DateTime> RepeatingOffersSystem::GetLastPurchaseDate(const std::string& productId,
                                                                   bool& isPurchasedBefore) {
  // Written first, so the caller's flag is defined on the early return too.
  isPurchasedBefore = false;
  const MetaContext& meta = Contexts::sharedInstance().meta();
  if (!meta.hasPurchasedProducts()) return std::nullopt;
  std::optional<DateTime> expiry;
  const auto& expired = meta.purchasedProducts().expiredProducts;
  // The last element is taken as the newest, which relies on the dates being appended in order;
  // the purchases below rely on the same.
  if (const auto found = expired.find(productId); found != expired.end() && !found->second.empty())
    expiry = found->second.back();
  std::optional<DateTime> purchase;
  const auto& products = meta.purchasedProducts().products;
  if (const auto found = products.find(productId); found != products.end()) {
    // An entry alone counts as bought, even when its list of dates is empty.
    isPurchasedBefore = true;
    if (!found->second.lastPurchases.empty()) purchase = found->second.lastPurchases.back();
  }
  if (expiry && purchase) return *expiry > *purchase ? expiry : purchase;
  return purchase ? purchase : expiry;
}

void RepeatingOffersSystem::Execute(std::span<MetaEntity* const> requests) {
  // However many requests arrive in one batch, they are used up together and cause a single pass.
  for (MetaEntity* request : requests) request->Destroy();
  Refresh();
}

void RepeatingOffersSystem::Refresh() {
  MetaContext& meta = contexts_.meta();
  const DateTime now = ShopExtensions::UtcNow();
  std::vector<ConfigEntity*> offers;
  for (ConfigEntity* offer : contexts_.config().GetGroup(ConfigMatcher::RepeatingOfferConfig()).GetEntities(offers)) {
    const std::string& id = offer->uniqueId().id;
    bool bought = false;
    const std::optional<DateTime> last = GetLastPurchaseDate(id, bought);
    Dbg::Log("Repeating offer " + id + ": last " + (last ? last->ToIsoString() : "none") +
             (bought ? ", bought" : ", not bought"));
    const RepeatingOfferConfigComponent& repeat = offer->repeatingOfferConfig();
    if (repeat.showOnlyIfNotPurchased && bought) continue;
    // An offer without any date is not created here. The product check keeps repeated refreshes
    // from adding duplicates: with an interval of 3600 and 4000 seconds gone, the first pass
    // creates the product and later ones skip it while it exists.
    if (!last || now.SecondsSince(*last) < repeat.repeatInterval || ShopExtensions::GetProductEntity(id) != nullptr)
      continue;
    MetaEntity* product = meta.CreateEntity();
    product->AddUniqueId(id);
    product->isShopProduct(true);
  }
}
