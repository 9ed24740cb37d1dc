#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "framework/utils/OrderedMap.h"
#include "generated/MetaEntity.h"
#include "platform/entities/EntityHandle.h"
#include "platform/entities/ReactiveSystem.h"

class AbstractAction;
class ActionQueueService;
class Contexts;
class MetaContext;

// Carries out rarity merges: a request whose selection meets the
// requirements of the item's rarity consumes the selected items, refunds
// what their levels cost, raises the item one step along its chain and
// queues the merge popups; any other request goes without effect.
class UpgradeItemRaritySystem final : public entities::ReactiveSystem<MetaEntity> {
 public:
  explicit UpgradeItemRaritySystem(Contexts& contexts);
  // Queues its popups on `actionQueue`'s default queue; none when null.
  UpgradeItemRaritySystem(Contexts& contexts, ActionQueueService* actionQueue);
  using ReactiveSystem::Execute;

  // The selection meets the requirements of the item's current rarity one by
  // one: the same rarity, and for a "Same" requirement the same item. A
  // selection with a stale handle, an item listed twice, the item itself or
  // an item that is not the player's never does.
  static bool CanAfford(const MetaEntity& item, const std::vector<entities::EntityHandle<MetaEntity>>& selected);
  // What the merge animation shows: the item's name, its maximum level now
  // and after, and its base effect now and after. Empty at the top of the
  // chain.
  static std::string GetText(const MetaEntity& item);
  // Queues the reward popup with the refunds.
  void ShowCurrenciesPopup(const OrderedMap<std::string, double>& refunds) const;

 protected:
  bool Filter(MetaEntity& entity) override;
  void Execute(std::span<MetaEntity* const> entities) override;

 private:
  void Queue(std::unique_ptr<AbstractAction> action) const;

  MetaContext& meta_;
  ActionQueueService* actionQueue_;
};
