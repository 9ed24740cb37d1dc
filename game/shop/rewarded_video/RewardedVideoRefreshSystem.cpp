/*
 * Ticks the refill timers of advert products on each Execute, then refills the counter and drops
 * the timer once it has run out. The group holds the products that carry a timer, so the system
 * idles while none is waiting.
 */
#include "game/shop/rewarded_video/RewardedVideoRefreshSystem.h"

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "game/shop/shop/ShopExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "platform/entities/Group.h"

RewardedVideoRefreshSystem::RewardedVideoRefreshSystem(Contexts& contexts) : contexts_(contexts) {
  group_ = &contexts_.meta().GetGroup(MetaMatcher::RewardedRefreshTime());
  SetIdleWhenGroupEmpty(*group_);
}

void RewardedVideoRefreshSystem::Execute() {
  if (group_->count() == 0) return;
  const double delta = ShopExtensions::DeltaTime();
  for (MetaEntity* product : group_->GetEntities(buffer_)) {
    double& timer = product->rewardedRefreshTime().remainingTime;
    const double remaining = timer - delta;
    // A new whole second goes through Replace so that listeners hear of it; in between, the value
    // is written in place, which raises no event.
    if (ShopExtensions::WholeSecondsChanged(timer, remaining))
      product->ReplaceRewardedRefreshTime(remaining);
    else
      timer = remaining;
    if (remaining > 0) continue;
    // Without a config the counter stays as it was, but the timer still goes, or it would be found
    // run out on every later call.
    const ConfigEntity* config = ConfigManager::GetConfig(product->uniqueId().id);
    if (config != nullptr && config->hasRewardedShopProductConfig())
      product->ReplaceRewardedCounter(config->rewardedShopProductConfig().rewardedVideo);
    product->RemoveRewardedRefreshTime();
  }
}
