/*
 * Turns shop configuration into product entities at start and fills in the components each one
 * needs. Initialize first completes the entities already present, then walks the configured
 * products and either arms triggers or creates an entity. Entities flagged as shop products later
 * reach Execute through the collector. Both paths end in InitializeProduct, which adds only what
 * is absent and so can run again on the same entity without resetting its timers or counters.
 */
#include "game/shop/shop/InitializeShopProductsSystem.h"

#include <stdexcept>
#include <string>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/utils/Dbg.h"
#include "game/shop/shop/ShopExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/ConfigMatcher.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "platform/cron/CronExpression.h"
#include "platform/entities/Group.h"

namespace {

// False as well when no purchase record exists yet, as for a new player.
bool HasExpiredBefore(const MetaContext& meta, const std::string& id) {
  return meta.hasPurchasedProducts() && meta.purchasedProducts().expiredProducts.contains(id);
}

}  // namespace

InitializeShopProductsSystem::InitializeShopProductsSystem(Contexts& contexts)
    : contexts_(contexts), collector_(contexts.meta().CreateCollector(MetaMatcher::ShopProduct())) {
  SetIdleWhenEmpty(collector_.get());
}

InitializeShopProductsSystem::~InitializeShopProductsSystem() = default;

void InitializeShopProductsSystem::Initialize() {
  MetaContext& meta = contexts_.meta();
  for (MetaEntity* loaded : meta.GetGroup(MetaMatcher::ShopProduct()).GetEntities(buffer_)) InitializeProduct(*loaded);
  const DateTime now = ShopExtensions::UtcNow();
  std::vector<ConfigEntity*> products;
  for (ConfigEntity* config : contexts_.config().GetGroup(ConfigMatcher::ShopProductConfig()).GetEntities(products)) {
    const std::string& id = config->uniqueId().id;
    int32_t remaining = 0;
    // An id already carried by a meta entity is left alone, whether that entity is a product on
    // offer or an armed trigger, so nothing is offered twice.
    if (ContextsExtensions::GetEntityWithUniqueId(meta, id) != nullptr ||
        !ShopExtensions::CanPurchaseProduct(*config, remaining))
      continue;
    const bool timed = config->hasTimedShopProductConfig();
    // The end moment itself counts as ended, matching InitializeProduct, which keeps a product
    // only while its end lies strictly ahead.
    const bool ended =
        timed && config->timedShopProductConfig().endTime && now >= *config->timedShopProductConfig().endTime;
    // Only a product with a duration is barred by an earlier expiry; one with just a schedule or
    // an end date ignores that record.
    const bool once = timed && config->timedShopProductConfig().duration > 0 && HasExpiredBefore(meta, id);
    const auto& triggers = config->shopProductConfig().triggerFunctions;
    // A product with triggers gets no product entity here: each trigger's result takes the product
    // id and the trigger flag instead.
    if (!triggers.empty()) {
      if (ended || once) continue;
      FunctionData data;
      data.args.Set("product_id", ScriptValue(id));
      for (const auto& trigger : triggers) {
        MetaEntity* armed = trigger->Execute(&data).As<MetaEntity*>();
        if (armed == nullptr) throw std::runtime_error("The trigger of shop product " + id + " made no meta entity");
        armed->AddUniqueId(id);
        armed->isShopTrigger(true);
      }
      continue;
    }
    // Timed products are put on offer unless ended or used up. Untimed ones get an entity only
    // when they have an advert configuration, so a plain currency product is left without one.
    if (timed ? (ended || once) : !config->hasRewardedShopProductConfig()) continue;
    MetaEntity* product = meta.CreateEntity();
    product->AddUniqueId(id);
    product->isShopProduct(true);
  }
  // The entities made here are prepared by the first frame, as the collector
  // saw them gain the flag.
}

void InitializeShopProductsSystem::Execute() {
  if (collector_->count() == 0) return;
  // Copied out and cleared before the work, because InitializeProduct may destroy an entity, and
  // one collected earlier may have lost its flag or been destroyed by now.
  buffer_.clear();
  for (MetaEntity* product : collector_->GetCollectedEntities<MetaEntity>()) buffer_.push_back(product);
  collector_->ClearCollectedEntities();
  for (MetaEntity* product : buffer_)
    if (product->isEnabled() && product->isShopProduct()) InitializeProduct(*product);
}

void InitializeShopProductsSystem::TearDown() { collector_->Deactivate(); }

void InitializeShopProductsSystem::InitializeProduct(MetaEntity& product) {
  const std::string id = product.uniqueId().id;
  const ConfigEntity* config = ConfigManager::GetConfig(id);
  if (config == nullptr) return;
  const DateTime now = ShopExtensions::UtcNow();
  if (config->hasTimedShopProductConfig()) {
    const TimedShopProductConfigComponent& timed = config->timedShopProductConfig();
    // The first kind of timing that applies wins: a duration, then a refresh schedule, then an end
    // date. With a duration of 3600 and an end date both set, the timer starts at 3600 and the
    // date is not looked at here. A timer already on the entity is kept, so a loaded product
    // carries on from its saved time.
    if (timed.duration > 0) {
      if (!product.hasTimedShopProduct()) product.AddTimedShopProduct(timed.duration);
    } else if (timed.refreshCronExpression) {
      if (!product.hasRefreshingShopProduct())
        if (const auto next = ShopExtensions::NextOccurrence(*timed.refreshCronExpression, now))
          product.AddRefreshingShopProduct(next->SecondsSince(now), *next);
    } else if (timed.endTime && !product.hasTimedShopProduct()) {
      if (*timed.endTime > now) {
        // The end date becomes a countdown: an end 90 seconds from now gives a timer of 90.
        product.AddTimedShopProduct(timed.endTime->SecondsSince(now));
      } else {
        Dbg::Log("Destroyed shop product " + id);
        product.Destroy();
        return;
      }
    }
  }
  // A counter already present keeps its value, even at zero, so purchases used up do not come back
  // by initializing again.
  if (config->hasFreeShopProductConfig() && config->freeShopProductConfig().amount > 0 &&
      !product.hasFreePurchaseCounter())
    product.AddFreePurchaseCounter(config->freeShopProductConfig().amount);
  if (config->hasRewardedShopProductConfig() && config->rewardedShopProductConfig().rewardedVideo > 0 &&
      !product.hasRewardedCounter())
    product.AddRewardedCounter(config->rewardedShopProductConfig().rewardedVideo);
}
