/*
 * Raises items one rarity by consuming the items selected for it. For each request Execute() looks
 * up the next rarity, has CanAfford() check the selection, destroys the selected items, credits
 * their salvage refund and changes the item's rarity. Popups are pushed as actions through Queue()
 * with copied data, since they may run after the consumed entities are gone. A batch with a
 * merge-all request shares one animation and one result popup, other batches get one animation per
 * merge, and refunds are gathered into one closing popup.
 */
#include "game/combat/items/UpgradeItemRaritySystem.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "core/action_queue/ActionQueue.h"
#include "core/action_queue/ActionQueueService.h"
#include "core/action_queue/PopupActions.h"
#include "core/config/ConfigManager.h"
#include "core/config/InfoExtensions.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/tutorial/TutorialEvents.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "framework/utils/CompositeFormat.h"
#include "framework/utils/DictionaryExtensions.h"
#include "game/combat/items/ItemConstants.h"
#include "game/combat/items/ItemExtensions.h"
#include "game/combat/items/ItemMergeAnimationPopupProperties.h"
#include "game/combat/items/MergeAllAnimationPopupProperties.h"
#include "game/combat/items/MergeAllResultPopupProperties.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/popups/RewardPopupProperties.h"
#include "ui/registry/UIViews.h"
#include "ui/rewards/RewardViewModel.h"
#include "ui/utils/UIHelper.h"

namespace {}  // namespace

// The queue is looked up once, here; a system built before the services are ready keeps a null
// queue for its lifetime.
UpgradeItemRaritySystem::UpgradeItemRaritySystem(Contexts& contexts)
    : UpgradeItemRaritySystem(contexts, GameServices::IsInitialized() ? GameServices::ActionQueue() : nullptr) {}

UpgradeItemRaritySystem::UpgradeItemRaritySystem(Contexts& contexts, ActionQueueService* actionQueue)
    : ReactiveSystem(contexts.meta().CreateCollector(MetaMatcher::UpgradeItemRarity())),
      meta_(contexts.meta()),
      actionQueue_(actionQueue) {}

void UpgradeItemRaritySystem::Queue(std::unique_ptr<AbstractAction> action) const {
  // Without a queue the action is dropped with its popup, while merges and refunds still take
  // effect.
  if (actionQueue_ != nullptr) actionQueue_->DefaultQueue().Push(std::move(action));
}

// Execute() reads item() without asking, so entities lacking it must stop here.
bool UpgradeItemRaritySystem::Filter(MetaEntity& entity) { return entity.hasUpgradeItemRarity() && entity.hasItem(); }

bool UpgradeItemRaritySystem::CanAfford(const MetaEntity& item,
                                        const std::vector<entities::EntityHandle<MetaEntity>>& selected) {
  if (!item.hasItem() || !item.hasConfigId()) return false;
  const RarityDataComponent_RarityData* record =
      ItemExtensions::GetRarityConfig(ItemExtensions::GetConfiguredType(item), item.item().rarity);
  // With no record the required count is 0, so only an empty selection passes, and the loop that
  // dereferences record does not run.
  const size_t required = record == nullptr ? 0 : record->requirements.size();
  if (required != selected.size()) return false;
  for (size_t i = 0; i < selected.size(); ++i) {
    const MetaEntity* other = selected[i].Get();
    // Consuming a gone, foreign, repeated or the raised item itself would
    // destroy something the player did not offer.
    if (other == nullptr || other == &item || !other->hasItem() || !other->hasConfigId()) return false;
    for (size_t j = 0; j < i; ++j)
      if (selected[j].Get() == other) return false;
    // Requirements match by position, not as a set. For "Same/Rare/2, Any/Epic/1" the list is Same
    // Rare, Same Rare, Any Epic, so the selection needs two Rare items with this item's
    // configuration id first and an Epic of whatever id third.
    const auto& [kind, rarity] = record->requirements[i];
    if (other->item().rarity != rarity) return false;
    if (kind == RarityDataComponent_RarityData_RequirementType::Same && other->configId().id != item.configId().id)
      return false;
  }
  return true;
}

std::string UpgradeItemRaritySystem::GetText(const MetaEntity& item) {
  const std::string type = ItemExtensions::GetConfiguredType(item);
  const ItemRarity rarity = item.item().rarity;
  const std::optional<ItemRarity> next = ItemExtensions::GetNextRarity(type, rarity);
  // At the top rarity there is nothing to compare with, so the text is empty.
  if (!next) return {};
  std::string text;
  ConfigEntity* config = ConfigManager::GetConfig(item.configId().id);
  text += "<size=120%>" + (config != nullptr ? InfoExtensions::GetInfoName(*config) : std::string()) + "</size>\n";
  const int32_t maxNow = ItemExtensions::GetItemMaxLevel(type, rarity);
  if (maxNow > 0)
    text += UIHelper::Translate("UI/item/max_level") + "   " + std::to_string(maxNow) + " <color=#8EFF00>> " +
            std::to_string(ItemExtensions::GetItemMaxLevel(type, *next)) + "</color>\n";
  const auto now = ItemExtensions::GetItemBaseEffect(item, std::nullopt);
  const auto after = ItemExtensions::GetItemBaseEffect(item, next);
  if (now && after) {
    const double f = ItemConstants::GetAttributeDisplayMul(now->attribute);
    std::string values;
    // Percentages keep 15 significant digits, so 100 × (1.11 − 1) reads 11, not 11.00000000000001.
    const bool mul = now->buff.type == StatModifierType::MUL;
    const auto number = [mul](double value) { return CompositeFormat::FormatDouble(value, mul ? "G15" : "0.##"); };
    const std::string unit = mul ? "%" : "";
    // A multiplier is shown as its distance from 1: with f at 100, going from 1.1 to 1.25 reads
    // 10% > 25%. Other modifier types count from 0 and show f times the value.
    const double base = mul ? 1 : 0;
    values = number(f * (now->buff.value - base)) + unit + " <color=#8EFF00>> " +
             number(f * (after->buff.value - base)) + unit + "</color>";
    text += UIHelper::Translate(ItemConstants::GetStatNameTerm(now->attribute)) + "   " + values + "\n";
  }
  return text;
}

void UpgradeItemRaritySystem::ShowCurrenciesPopup(const OrderedMap<std::string, double>& refunds) const {
  OrderedMap<std::string, RewardEntry> currencies;
  for (const auto& [currency, amount] : refunds) currencies[currency] = RewardViewModel::FromAmount(amount);
  // The amounts were already credited in Execute(); this only shows them. The map is captured by
  // value because the fill function may run after this call has returned, and the flying objects
  // start with it.
  Queue(std::make_unique<ShowPopupAction>(
      UIViews::Popup::Reward, std::function<void(RewardPopupProperties&)>([currencies](RewardPopupProperties& p) {
        p.currencies = currencies;
        p.items.clear();
        p.title.clear();
        p.description.clear();
        p.autoOpen = true;
        FlyingObjectHelper::CreateFlyingObjects(currencies);
      })));
}

void UpgradeItemRaritySystem::Execute(std::span<MetaEntity* const> entities) {
  OrderedMap<std::string, double> refunds;
  bool isAll = false;
  // Worked out before the main loop, which removes the requests. One merge-all request switches
  // the whole batch to the shared popups.
  for (MetaEntity* item : entities) isAll = isAll || item->upgradeItemRarity().isAll;
  std::vector<entities::EntityHandle<MetaEntity>> raised;
  std::vector<std::string> raisedIds;

  for (MetaEntity* item : entities) {
    // A copy: the request goes below whatever happens.
    const std::vector<entities::EntityHandle<MetaEntity>> selected = item->upgradeItemRarity().selectedItems;
    const std::string type = ItemExtensions::GetConfiguredType(*item);
    const ItemRarity before = item->item().rarity;
    // At the top of the chain a merge would consume the selection for nothing.
    const std::optional<ItemRarity> next = ItemExtensions::GetNextRarity(type, before);
    if (next && CanAfford(*item, selected)) {
      // Must be built before ReplaceItem(), since it compares the present rarity with the next
      // one.
      const std::string text = GetText(*item);
      std::vector<std::pair<std::string, ItemRarity>> consumed;
      // own holds this item's refunds, refunds those of the batch. Two merges returning 30 and 20
      // gold make two AddCurrency() calls, each with its own item in the event data, and a single
      // popup of 50.
      OrderedMap<std::string, double> own;
      for (const auto& handle : selected) {
        // CanAfford() has ruled out dead and repeated handles, so Get() needs no check here and no
        // item is destroyed twice. Id, rarity and refund are read first, as they are gone after
        // Destroy().
        MetaEntity* other = handle.Get();
        consumed.emplace_back(other->configId().id, other->item().rarity);
        const ItemExtensions::SalvageRefund refund = ItemExtensions::GetSalvageRefund(*other);
        const std::optional<std::string> blueprint = ItemExtensions::GetItemBlueprintType(*other);
        if (refund.currency > 0) DictionaryExtensions::AddOrIncrease(own, std::string("gold"), refund.currency);
        if (refund.blueprint > 0 && blueprint) DictionaryExtensions::AddOrIncrease(own, *blueprint, refund.blueprint);
        other->Destroy();
      }
      ItemExtensions::SendGearSystemEvent("merge", {item});
      // Pieces and level carry over; only the rarity moves.
      item->ReplaceItem(item->item().piece, item->item().level, *next);
      const CurrencyEventData data{"merge_item", item->configId().id};
      for (const auto& [currency, amount] : own) {
        CurrencyExtensions::AddCurrency(meta_, currency, amount, data);
        DictionaryExtensions::AddOrIncrease(refunds, currency, amount);
      }
      if (isAll) {
        raised.emplace_back(item);
        raisedIds.push_back(item->configId().id);
      } else {
        // before was saved ahead of the replacement, so oldData keeps the former rarity while
        // newData reads the one just set.
        const std::pair<std::string, ItemRarity> oldData{item->configId().id, before};
        const std::pair<std::string, ItemRarity> newData{item->configId().id, item->item().rarity};
        Queue(std::make_unique<ShowPopupAction>(
            UIViews::Popup::ItemMergeAnimation,
            std::function<void(ItemMergeAnimationPopupProperties&)>(
                [oldData, newData, consumed, text](ItemMergeAnimationPopupProperties& p) {
                  p.oldItemData = oldData;
                  p.newItemData = newData;
                  p.selectedItems = consumed;
                  p.upgradedText = text;
                })));
      }
      TutorialEvents::ItemMerged.SendEvent();
    }
    item->RemoveUpgradeItemRarity();
  }
  if (isAll) {
    // The animation gets plain ids, the result popup gets handles to the live items. The pushes go
    // animation, result, then refunds.
    Queue(std::make_unique<ShowPopupAction>(
        UIViews::Popup::MergeAllAnimation,
        std::function<void(MergeAllAnimationPopupProperties&)>(
            [raisedIds](MergeAllAnimationPopupProperties& p) { p.result = raisedIds; })));
    Queue(std::make_unique<ShowPopupAction>(UIViews::Popup::MergeAllResult,
                                            std::function<void(MergeAllResultPopupProperties&)>(
                                                [raised](MergeAllResultPopupProperties& p) { p.result = raised; })));
  }
  if (!refunds.empty()) ShowCurrenciesPopup(refunds);
}
