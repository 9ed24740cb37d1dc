/*
 * Runs the refresh schedules of shop products in two passes. The first counts the timers down and
 * flags products that reach zero; the second checks flagged products against the clock and either
 * completes the refresh or corrects the timer. A flag raised in the first pass is handled in the
 * same Execute, because the due group is read afterwards.
 */
#include "game/shop/shop/RefreshingShopProductSystem.h"

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/utils/Dbg.h"
#include "game/shop/shop/ShopExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "platform/entities/Group.h"

RefreshingShopProductSystem::RefreshingShopProductSystem(Contexts& contexts) : contexts_(contexts) {
  refreshing_ = &contexts_.meta().GetGroup(MetaMatcher::RefreshingShopProduct());
  due_ = &contexts_.meta().GetGroup(MetaMatcher::RefreshShopProduct());
  SetIdleWhenGroupEmpty(contexts_.meta().GetGroup(
      MetaMatcher::AnyOf(MetaMatcher::RefreshingShopProduct(), MetaMatcher::RefreshShopProduct())));
}

void RefreshingShopProductSystem::Execute() {
  if (refreshing_->count() > 0) {
    const double delta = ShopExtensions::DeltaTime();
    for (MetaEntity* product : refreshing_->GetEntities(buffer_)) {
      RefreshingShopProductComponent& refresh = product->refreshingShopProduct();
      const double timer = refresh.checkTimer - delta;
      // Replacing the component tells its listeners, so that is kept for changes of the whole
      // second: 5.01 to 4.99 is announced, while 5.40 to 5.38 is only written in place.
      if (ShopExtensions::WholeSecondsChanged(refresh.checkTimer, timer))
        product->ReplaceRefreshingShopProduct(timer, refresh.nextRefreshDate);
      else
        refresh.checkTimer = timer;
      if (timer <= 0) product->isRefreshShopProduct(true);
    }
  }
  if (due_->count() == 0) return;
  const DateTime now = ShopExtensions::UtcNow();
  for (MetaEntity* product : due_->GetEntities(buffer_)) {
    if (product->hasRefreshingShopProduct()) {
      RefreshingShopProductComponent& refresh = product->refreshingShopProduct();
      // The clock decides, not the timer. If the timer runs out 2 seconds early, nothing is
      // refreshed and the timer is set back to 2.
      if (now > refresh.nextRefreshDate) {
        const ConfigEntity* config = ConfigManager::GetConfig(product->uniqueId().id);
        const auto& schedule = config != nullptr && config->hasTimedShopProductConfig()
                                   ? config->timedShopProductConfig().refreshCronExpression
                                   : nullptr;
        if (schedule)
          if (const auto next = ShopExtensions::NextOccurrence(*schedule, now)) {
            // Counted from now and not from the missed date, so several firings missed while away
            // make a single refresh.
            refresh.nextRefreshDate = *next;
            refresh.checkTimer = next->SecondsSince(now);
          }
        Dbg::Log("Refreshed shop product " + product->uniqueId().id);
        // The signal RefreshFreePurchaseSystem collects to refill the counters.
        product->isShopProductRefreshCompleted(true);
      } else {
        refresh.checkTimer = refresh.nextRefreshDate.SecondsSince(now);
      }
    }
    // Taken off whatever the result, so the product can be flagged again when its timer next
    // reaches zero.
    product->isRefreshShopProduct(false);
  }
}
