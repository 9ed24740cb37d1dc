/*
 * Reacts to salvage flags on meta entities: a flagged item is refunded in its upgrade currency and
 * its blueprint, then set back to level 1. RefundCurrency() walks from the item's configuration to
 * the upgrade table of its type to find the currency, and an empty optional from it ends the work
 * on that item. The order inside the loop matters, because the refund is taken from the item
 * before ReplaceItem() resets its level.
 */
#include "game/combat/items/SalvageItemSystem.h"

#include <optional>
#include <string>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "game/combat/items/ItemExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "ui/flying/FlyingObjectHelper.h"

namespace {

// The refund currency: what the first level of the type's table is paid in.
std::optional<std::string> RefundCurrency(const MetaEntity& item) {
  ConfigContext& config = Contexts::sharedInstance().config();
  ConfigEntity* kind = ConfigManager::GetConfig(item.configId().id);
  if (kind == nullptr || !kind->hasItemConfig() || !config.hasGeneralItemData()) return std::nullopt;
  const auto& types = config.generalItemData().itemType;
  const auto row = types.find(kind->itemConfig().type);
  if (row == types.end()) return std::nullopt;
  ConfigEntity* table = ContextsExtensions::GetEntityWithUniqueId(config, row->second.upgradeData);
  if (table == nullptr || !table->hasItemUpgradeConfig() || table->itemUpgradeConfig().levels.empty())
    return std::nullopt;
  return table->itemUpgradeConfig().levels.front().currency;
}

}  // namespace

SalvageItemSystem::SalvageItemSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta().CreateCollector(MetaMatcher::SalvageItem())), meta_(contexts.meta()) {}

// The flag may be gone again by the time the collected entities are handled, and Execute() reads
// item().
bool SalvageItemSystem::Filter(MetaEntity& entity) { return entity.isSalvageItem() && entity.hasItem(); }

void SalvageItemSystem::Execute(std::span<MetaEntity* const> entities) {
  for (MetaEntity* item : entities) {
    // Cleared before the first continue, so an item that cannot be refunded does not keep its
    // request.
    item->isSalvageItem(false);
    const std::optional<std::string> currency = RefundCurrency(*item);
    // Without an upgrade table the item has no levels to give back.
    if (!currency) continue;
    const std::optional<std::string> blueprint = ItemExtensions::GetItemBlueprintType(*item);
    const ItemExtensions::SalvageRefund refund = ItemExtensions::GetSalvageRefund(*item);
    const CurrencyEventData data{"salvage_item", item->configId().id};
    const engine::Vec2 centre{0.5f, 0.5f};
    // An empty currency name still counts as a table found: only the currency payment is left out,
    // while the blueprint refund and the level reset go ahead.
    if (!currency->empty()) {
      CurrencyExtensions::AddCurrency(meta_, *currency, refund.currency, data);
      FlyingObjectHelper::CreateCurrencyFlyingObjects(centre, *currency, refund.currency, "Default", 1.0f, -1);
    }
    if (blueprint) {
      CurrencyExtensions::AddCurrency(meta_, *blueprint, refund.blueprint, data);
      FlyingObjectHelper::CreateCurrencyFlyingObjects(centre, *blueprint, refund.blueprint, "Default", 1.0f, -1);
    }
    ItemExtensions::SendGearSystemEvent("salvage", {item});
    item->ReplaceItem(item->item().piece, 1, item->item().rarity);
  }
}
