/*
 * Supplies the purchase condition to TriggerSystem, which checks the waiting triggers whenever the
 * purchased products or a trigger component are collected.
 */
#include "game/world/triggers/OnProductPurchasedTriggerSystem.h"

#include "ecs/Contexts.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "generated/game/world/triggers/triggers.ecs.h"

OnProductPurchasedTriggerSystem::OnProductPurchasedTriggerSystem(Contexts& contexts)
    : TriggerSystem(contexts.meta(), MetaMatcher::OnProductPurchasedTrigger(),
                    contexts.meta().CreateCollector(
                        {{MetaMatcher::PurchasedProducts()}, {MetaMatcher::OnProductPurchasedTrigger()}})) {}

bool OnProductPurchasedTriggerSystem::IsConditionMet(const MetaEntity& trigger) const {
  // The component is checked before it is read, so with no purchases recorded the trigger waits. A
  // product bought before the trigger was made also counts.
  return meta_.hasPurchasedProducts() &&
         meta_.purchasedProducts().products.contains(trigger.onProductPurchasedTrigger().id);
}

void OnProductPurchasedTriggerSystem::RemoveCondition(MetaEntity& trigger) const {
  trigger.RemoveOnProductPurchasedTrigger();
}
