/*
 * Turns meta entities that are both shop triggers and triggered into shop products, by swapping
 * flags on the same entity.
 */
#include "game/shop/shop/ShopTriggerSystem.h"

#include "ecs/Contexts.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "generated/game/world/triggers/triggers.ecs.h"

ShopTriggerSystem::ShopTriggerSystem(Contexts& contexts)
    : ReactiveSystem(
          contexts.meta().CreateCollector(MetaMatcher::AllOf(MetaMatcher::ShopTrigger(), MetaMatcher::Triggered()))) {}

void ShopTriggerSystem::Execute(std::span<MetaEntity* const> entities) {
  for (MetaEntity* trigger : entities) {
    // With this flag gone the entity no longer passes Filter, so it is not converted a second
    // time.
    trigger->isShopTrigger(false);
    trigger->isShopProduct(true);
  }
}
