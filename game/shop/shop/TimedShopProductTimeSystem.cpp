/*
 * Runs down the remaining time of each timed product and expires those that pass zero. Execute
 * takes the group's entities into a reused buffer, which lets it destroy products while looping.
 */
#include "game/shop/shop/TimedShopProductTimeSystem.h"

#include "ecs/Contexts.h"
#include "game/shop/shop/ShopExtensions.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "platform/entities/Group.h"
#include "save/PurchasedProductsExtensions.h"

TimedShopProductTimeSystem::TimedShopProductTimeSystem(Contexts& contexts) : contexts_(contexts) {
  group_ = &contexts_.meta().GetGroup(MetaMatcher::TimedShopProduct());
  SetIdleWhenGroupEmpty(*group_);
}

void TimedShopProductTimeSystem::Execute() {
  if (group_->count() == 0) return;
  const double delta = ShopExtensions::DeltaTime();
  for (MetaEntity* product : group_->GetEntities(buffer_)) {
    if (!product->hasTimedShopProduct()) continue;
    double& timer = product->timedShopProduct().remainingTime;
    const double remaining = timer - delta;
    // Replacing the component notifies listeners such as the card's clock; the plain write does
    // not. Going from 5.2 to 4.9 seconds is announced, 4.9 to 4.8 is stored quietly.
    if (ShopExtensions::WholeSecondsChanged(timer, remaining))
      product->ReplaceTimedShopProduct(remaining);
    else
      timer = remaining;
    // Exactly zero still counts as on sale. The expiry is recorded first because the id is read
    // from the entity that is then destroyed.
    if (remaining < 0) {
      PurchasedProductsExtensions::AddExpiredProduct(contexts_.meta(), product->uniqueId().id,
                                                     ShopExtensions::UtcNow());
      product->Destroy();
    }
  }
}
