/*
 * Refills the free and advert counters of products whose scheduled refresh has completed. The
 * completion flag is the signal: the collector gathers flagged products that have either counter,
 * and Execute sets the counters and takes the flag off.
 */
#include "game/shop/shop/RefreshFreePurchaseSystem.h"

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"

RefreshFreePurchaseSystem::RefreshFreePurchaseSystem(Contexts& contexts) : contexts_(contexts) {
  // Made here for the systems group to watch; it collects from Initialize on.
  collector_ =
      contexts_.meta().CreateCollector(MetaMatcher::AllOf(MetaMatcher::ShopProductRefreshCompleted())
                                           .AnyOf(MetaMatcher::FreePurchaseCounter(), MetaMatcher::RewardedCounter()));
  collector_->Deactivate();
  SetIdleWhenEmpty(collector_.get());
}

RefreshFreePurchaseSystem::~RefreshFreePurchaseSystem() = default;

void RefreshFreePurchaseSystem::Initialize() { collector_->Activate(); }

void RefreshFreePurchaseSystem::Execute() {
  if (collector_->count() == 0) return;
  // Moved to a buffer first, since the loop changes the very components the collector watches.
  buffer_.clear();
  for (MetaEntity* product : collector_->GetCollectedEntities<MetaEntity>()) buffer_.push_back(product);
  collector_->ClearCollectedEntities();
  for (MetaEntity* product : buffer_) {
    if (!product->isEnabled() || !product->hasUniqueId()) continue;
    const ConfigEntity* config = ConfigManager::GetConfig(product->uniqueId().id);
    // The counter is set, not added to: with 3 configured and 1 left over, the player has 3 again,
    // not 4. A product that lacks the counter is not given one here.
    if (config != nullptr && product->hasFreePurchaseCounter() && config->hasFreeShopProductConfig())
      product->ReplaceFreePurchaseCounter(config->freeShopProductConfig().amount);
    if (config != nullptr && product->hasRewardedCounter() && config->hasRewardedShopProductConfig())
      product->ReplaceRewardedCounter(config->rewardedShopProductConfig().rewardedVideo);
    // Cleared even when no configuration was found; the next refresh must add the flag anew to be
    // collected.
    product->isShopProductRefreshCompleted(false);
  }
}

void RefreshFreePurchaseSystem::TearDown() {
  if (collector_) collector_->Deactivate();
}
