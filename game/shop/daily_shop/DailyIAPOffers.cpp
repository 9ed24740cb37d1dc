/*
 * Draws up to four tagged store products without repeats and keeps them on the meta context as a
 * map from product id to purchases left. The refresh system plugs this draw into the container
 * cycle, where the presence of that component counts as having goods. The script function lowers a
 * product's count when its purchase is reported and writes the whole map back, leaving the entry
 * in place.
 */
#include "game/shop/daily_shop/DailyIAPOffers.h"

#include <string>
#include <vector>

#include "ecs/Contexts.h"
#include "ecs/indices/TagEntityIndex.h"
#include "framework/script/FunctionData.h"
#include "framework/utils/OrderedMap.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/shop/special_offers/special_offers.ecs.h"
#include "platform/engine/Engine.h"

namespace DailyIAPOffers {

void CreateProducts(MetaContext& meta) {
  std::vector<std::string> candidates;
  for (ConfigEntity* product : ContextsExtensions::GetEntitiesWithTag(Contexts::sharedInstance().config(), kTag))
    if (product->hasUniqueId()) candidates.push_back(product->uniqueId().id);
  // With fewer candidates than offers, every candidate is on offer.
  engine::Random& random = engine::Engine::Current().random();
  OrderedMap<std::string, int32_t> offers;
  for (int i = 0; i < kOffersPerDraw && !candidates.empty(); ++i) {
    // The draw relies on Range leaving out its upper bound: three candidates give index 0, 1 or 2.
    // The id is stored before the erase because erasing invalidates pick.
    const auto pick = candidates.begin() + random.Range(0, static_cast<int32_t>(candidates.size()));
    offers.insert_or_assign(*pick, 1);
    candidates.erase(pick);
  }
  meta.SetDailyIAPOffers(std::move(offers));
}

}  // namespace DailyIAPOffers

RefreshDailyIAPOffersSystem::RefreshDailyIAPOffersSystem(Contexts& contexts)
    : ContainerRefreshSystem(contexts.meta(), DailyIAPOffers::kContainerId) {}

bool RefreshDailyIAPOffersSystem::HasGoods() const { return meta_.hasDailyIAPOffers(); }

void RefreshDailyIAPOffersSystem::DestroyGoods() {
  // A refresh can arrive while no offers exist, hence the check. Destroying the entity takes the
  // component with it, so HasGoods turns false.
  if (meta_.hasDailyIAPOffers()) meta_.dailyIAPOffersEntity()->Destroy();
}

void RefreshDailyIAPOffersSystem::CreateGoods() { DailyIAPOffers::CreateProducts(meta_); }

ScriptValue DailyIAPOfferPurchasedVSF::Execute(FunctionData* data) const {
  MetaContext& meta = Contexts::sharedInstance().meta();
  if (data == nullptr || data->isSandbox || data->item.empty() || !meta.hasDailyIAPOffers()) return ScriptValue();
  // The count is lowered in a copy and handed back through Replace, so the change goes through the
  // context. A count of 1 becomes 0, which the view model treats as bought out.
  OrderedMap<std::string, int32_t> offers = meta.dailyIAPOffers().offers;
  auto found = offers.find(data->item);
  if (found == offers.end()) return ScriptValue();
  --found->second;
  meta.ReplaceDailyIAPOffers(std::move(offers));
  return ScriptValue();
}
