/*
 * Turns an upgrade request, placed on an item entity as a component, into paid levels. Execute
 * asks ItemExtensions whether the item may rise, spends currency, blueprints and pieces level by
 * level, then sends the gear and tutorial events once per request, however many levels it bought.
 * A refused request and a finished one both end with the component removed, so the item can be
 * asked again.
 */
#include "game/combat/items/UpgradeItemSystem.h"

#include <optional>
#include <string>

#include "core/currencies/CurrencyExtensions.h"
#include "core/tutorial/TutorialEvents.h"
#include "ecs/Contexts.h"
#include "game/combat/items/ItemExtensions.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/combat/items/items.ecs.h"

UpgradeItemSystem::UpgradeItemSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta().CreateCollector(MetaMatcher::UpgradeItem())), meta_(contexts.meta()) {}

bool UpgradeItemSystem::Filter(MetaEntity& entity) { return entity.hasUpgradeItem() && entity.hasItem(); }

void UpgradeItemSystem::Execute(std::span<MetaEntity* const> entities) {
  for (MetaEntity* item : entities) {
    if (!ItemExtensions::CanUpgradeItem(meta_, *item)) {
      item->RemoveUpgradeItem();
      continue;
    }
    const bool max = item->upgradeItem().max;
    const CurrencyEventData data{"item_upgrade", item->configId().id};
    const std::optional<std::string> blueprint = ItemExtensions::GetItemBlueprintType(*item);
    // The check repeats before every further level, so nothing is spent
    // beyond what it allowed.
    do {
      // Asked anew on every pass because the item has changed since the last one; the dereference
      // rests on CanUpgradeItem having passed just before.
      const ItemUpgradeConfigComponent_LevelData price = *ItemExtensions::GetItemUpgradeCost(*item);
      if (price.cost > 0 && !price.currency.empty())
        CurrencyExtensions::SpendCurrency(meta_, price.currency, price.cost, data);
      if (price.blueprintAmount > 0 && blueprint)
        CurrencyExtensions::SpendCurrency(meta_, *blueprint, price.blueprintAmount, data);
      // A requirement of zero or less takes nothing: 10 pieces with 4 required leave 6, with -1
      // required they stay 10.
      const int32_t piece = item->item().piece - (price.requiredPieces > 0 ? price.requiredPieces : 0);
      item->ReplaceItem(piece, item->item().level + 1, item->item().rarity);
      // Adds up levels, not requests: a max request that buys three levels on an item without the
      // component leaves 3.
      if (item->hasItemUpgraded())
        item->ReplaceItemUpgraded(item->itemUpgraded().amount + 1);
      else
        item->AddItemUpgraded(1);
    } while (max && ItemExtensions::CanUpgradeItem(meta_, *item));
    if (item->hasItemUpgradableNotification() && ItemExtensions::CanUpgradeItem(meta_, *item))
      item->itemUpgradableNotification().level = item->item().level + 1;
    ItemExtensions::SendGearSystemEvent("upgrade", {item});
    TutorialEvents::ItemUpgraded.SendEvent();
    item->RemoveUpgradeItem();
  }
}
