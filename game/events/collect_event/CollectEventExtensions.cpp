/*
 * Opens and closes a collect event: Start gives the event entity its progress and recharge
 * components, while End turns the leftover currency into diamonds, flags the event's pieces as
 * destroyed and marks the event for its rewards. Both read their numbers through GetCollectConfig.
 * The queue they take may be null and serves only to show popups; the state changes happen without
 * it.
 */
#include "game/events/collect_event/CollectEventExtensions.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/action_queue/ActionQueue.h"
#include "core/action_queue/ActionQueueService.h"
#include "core/action_queue/PopupActions.h"
#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "game/events/collect_event/CollectEventPopupProperties.h"
#include "game/world/level/LevelRecord.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameEntity.h"
#include "generated/MetaEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/events/collect_event/collect_event.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/popups/RewardPopupProperties.h"
#include "ui/registry/UIViews.h"
#include "ui/rewards/RewardViewModel.h"

namespace CollectEventExtensions {

// Takes two lookups: the event's id leads to its in-game event configuration, whose worldId names
// the one with the collect data. A break at either step gives null.
const ConfigEntity* GetCollectConfig(const MetaEntity& event) {
  ConfigEntity* config = nullptr;
  if (!event.hasUniqueId() || !ConfigManager::TryGetConfig(event.uniqueId().id, config) ||
      !config->hasInGameEventConfig())
    return nullptr;
  ConfigEntity* collect = nullptr;
  if (!ConfigManager::TryGetConfig(config->inGameEventConfig().worldId, collect) || !collect->hasCollectEventConfig())
    return nullptr;
  return collect;
}

const CollectEventConfigComponent_MaxData* GetMaxPieceData(const MetaEntity& event, int32_t index,
                                                           const ConfigEntity* config) {
  if (config == nullptr) config = GetCollectConfig(event);
  if (config == nullptr || !config->hasCollectEventConfig()) return nullptr;
  // A negative index asks for the step the event has reached, or the first one if it has no
  // progress yet.
  if (index < 0) index = event.hasCollectEvent() ? event.collectEvent().maxPieceLevel : 0;
  const auto& steps = config->collectEventConfig().maxPiece;
  // Points into the configuration's own list. With 3 steps, index 2 is the last and index 3 gives
  // null.
  return index >= 0 && static_cast<size_t>(index) < steps.size() ? &steps[static_cast<size_t>(index)] : nullptr;
}

void Start(MetaEntity& event, ActionQueueService* queue) {
  const ConfigEntity* config = GetCollectConfig(event);
  if (config == nullptr) return;
  const CollectEventConfigComponent& data = config->collectEventConfig();
  // Existing components are kept, so a repeated Start does not wipe progress. A new event gets one
  // zero per exchange.
  if (!event.hasCollectEvent()) event.AddCollectEvent(std::vector<int32_t>(data.exchanges.size(), 0), 0);
  if (!event.hasCollectEventRecharge()) {
    const CollectEventConfigComponent_MaxData* first = GetMaxPieceData(event, 0, config);
    // Counts the batches needed for the first step, fractions included: 32 pieces in batches of 5
    // are 6.4, so a timeToRecharge of 60 gives 384. LoadCollectEventConfig refuses a batch size of
    // 0, which would break this division.
    const float batches =
        static_cast<float>(first != nullptr ? first->pieceAmount : 0) / static_cast<float>(data.piecePerRecharge);
    event.AddCollectEventRecharge(data.timeToRecharge * batches);
  }
  if (queue == nullptr) return;
  // The popup's properties are filled in later, so the action holds a handle rather than a
  // reference to an entity that may be gone by then.
  entities::EntityHandle<MetaEntity> handle(&event);
  queue->DefaultQueue().Push(std::make_unique<ShowPopupAction>(
      UIViews::Popup::CollectEventStarted,
      std::function<void(CollectEventStartedPopupProperties&)>(
          [handle](CollectEventStartedPopupProperties& properties) { properties.eventEntity = handle; })));
}

void End(MetaEntity& event, ActionQueueService* queue) {
  Contexts& contexts = Contexts::sharedInstance();
  MetaContext& meta = contexts.meta();
  if (const ConfigEntity* config = GetCollectConfig(event)) {
    const CollectEventConfigComponent& data = config->collectEventConfig();
    // Must be read before the balance is set to 0 below, or nothing would be left to convert.
    const double held = CurrencyExtensions::GetCurrency(meta, data.currencyId);
    if (data.currencyId != "gold" && data.currencyId != "diamond")
      CurrencyExtensions::SetCurrency(meta, data.currencyId, 0);
    // Halves go to the even neighbour.
    const double diamonds = std::nearbyint(held * data.diamondPerPiece);
    // At 0.5 diamonds per piece, 5 pieces make 2.5 and pay 2, while 7 make 3.5 and pay 4. A single
    // piece rounds to 0, with no payment and no popup.
    if (diamonds > 0) {
      CurrencyExtensions::AddCurrency(meta, "diamond", diamonds, std::nullopt);
      if (queue != nullptr) {
        OrderedMap<std::string, RewardEntry> currencies;
        currencies["diamond"] = RewardViewModel::FromAmount(diamonds);
        queue->DefaultQueue().Push(std::make_unique<ShowPopupAction>(
            UIViews::Popup::Reward,
            std::function<void(RewardPopupProperties&)>([currencies](RewardPopupProperties& properties) {
              properties.title = kRewardTitle;
              properties.currencies = currencies;
              properties.autoOpen = true;
              FlyingObjectHelper::CreateFlyingObjects(currencies);
            })));
      }
    }
  }
  if (event.hasUniqueId()) {
    std::vector<GameEntity*> pieces;
    // Collected into a list first, so that flagging the pieces cannot disturb the range being
    // walked.
    for (GameEntity* piece : ContextsExtensions::GetEntitiesWithCollectEventPiece(contexts.game(), event.uniqueId().id))
      pieces.push_back(piece);
    for (GameEntity* piece : pieces) piece->isDestroyed(true);
  }
  // Stands outside the configuration check, so the event is marked even when its configuration
  // cannot be found.
  event.isCollectInGameEventRewards(true);
}

ActionQueueService* GameQueue() {
  // Gives null while the game's services are not initialized, which Start and End accept.
  return GameServices::IsInitialized() ? LevelRecord::TryService(&GameServices::ActionQueue) : nullptr;
}

}  // namespace CollectEventExtensions
