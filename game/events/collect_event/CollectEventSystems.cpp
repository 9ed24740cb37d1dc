/*
 * Runs the collect event's rules on the meta entities that carry it. Exchange and cap requests
 * arrive as components on the event; the two reactive systems check them against configuration and
 * balance, charge any cost, write the new state through ReplaceCollectEvent and drop the request.
 * The execute system advances the recharge time of started events and turns full recharges into
 * collectible pieces on the main board. Pieces are tied to their event by its unique id, and
 * counting by that id enforces the cap.
 */
#include "game/events/collect_event/CollectEventSystems.h"

#include <algorithm>
#include <cmath>

#include "core/currencies/CurrencyExtensions.h"
#include "core/rewards/RewardHelper.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "game/events/collect_event/CollectEventExtensions.h"
#include "game/events/in_game_events/InGameEventExtensions.h"
#include "game/island/board/BoardGameContextExtensions.h"
#include "game/shop/shop/ShopExtensions.h"
#include "game/world/level/LevelConstants.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/events/collect_event/collect_event.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "generated/game/world/collectibles/collectibles.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/entities/Group.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/popups/RewardPopupProperties.h"
#include "ui/registry/UIViews.h"

namespace {

constexpr float kSpawnDuration = 0.15f;
constexpr float kSpawnDelay = 0.5f;

}  // namespace

// Exchanges.

ExchangeCollectEventSystem::ExchangeCollectEventSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta().CreateCollector(MetaMatcher::ExchangeCollectEvent())), contexts_(contexts) {}

void ExchangeCollectEventSystem::Execute(std::span<MetaEntity* const> entities) {
  for (MetaEntity* event : entities) {
    if (!event->isEnabled() || !event->hasExchangeCollectEvent()) continue;
    const int32_t index = event->exchangeCollectEvent().index;
    Exchange(*event, index);
    // Removed whether or not the exchange went through, so that another can be requested. The
    // state is tested again because Exchange runs a reward script, after which the event may be
    // disabled or the request gone.
    if (event->isEnabled() && event->hasExchangeCollectEvent()) event->RemoveExchangeCollectEvent();
  }
}

// The checks come before the first write, so a request with a bad index, no chances left or too
// little currency changes nothing. After them the order is count, reward script, payment, popup.
void ExchangeCollectEventSystem::Exchange(MetaEntity& event, int32_t index) {
  const ConfigEntity* config = CollectEventExtensions::GetCollectConfig(event);
  if (config == nullptr || !event.hasCollectEvent()) return;
  const CollectEventConfigComponent& data = config->collectEventConfig();
  if (index < 0 || static_cast<size_t>(index) >= data.exchanges.size()) return;
  const CollectEventConfigComponent_Data& exchange = data.exchanges[static_cast<size_t>(index)];
  MetaContext& meta = contexts_.meta();
  // A copy, since the component is written back whole below. The stored list can be shorter than
  // the configured one: with four exchanges, {1, 2} becomes {1, 2, 0, 0}.
  std::vector<int32_t> counts = event.collectEvent().purchasedExchanges;
  if (counts.size() < data.exchanges.size()) counts.resize(data.exchanges.size(), 0);
  // With a chance of 3, counts 0 to 2 pass and 3 is refused.
  if (counts[static_cast<size_t>(index)] >= exchange.chance ||
      CurrencyExtensions::GetCurrency(meta, data.currencyId) < exchange.requirement)
    return;
  ++counts[static_cast<size_t>(index)];
  event.ReplaceCollectEvent(std::move(counts), event.collectEvent().maxPieceLevel);
  const std::string id = event.uniqueId().id;
  // The script leaves its rewards in this record for GetRewardData to read. It has to run before
  // the payment, whose event data names the first reward.
  FunctionData record;
  record.source = id;
  if (exchange.rewardFunc) InGameEventExtensions::RunScript(*exchange.rewardFunc, &record, id);
  const RewardHelper::RewardData rewards = RewardHelper::GetRewardData(&record);
  const std::string first = rewards.allRewards.empty() ? std::string() : rewards.allRewards.front().first;
  CurrencyExtensions::SpendCurrency(meta, data.currencyId, exchange.requirement, CurrencyEventData{"exchange", first});
  if (!RewardHelper::HasAnyReward(rewards)) return;
  FlyingObjectHelper::CreateFlyingObjects(rewards);
  UIViews::Popup::Reward.Show([&rewards](RewardPopupProperties& properties) {
    properties.currencies = rewards.currencies;
    properties.items = rewards.items;
    properties.autoOpen = true;
    properties.title.clear();
    properties.description.clear();
  });
}

// Pieces.

const ConfigEntity* SpawnCollectEventPiecesSystem::ConfigOf(const MetaEntity& event) {
  // Looked up once per event id, because Execute asks on each run. A null answer is kept too.
  const std::string& id = event.uniqueId().id;
  auto found = configs_.find(id);
  if (found == configs_.end()) found = configs_.emplace(id, CollectEventExtensions::GetCollectConfig(event)).first;
  return found->second;
}

SpawnCollectEventPiecesSystem::SpawnCollectEventPiecesSystem(Contexts& contexts) : contexts_(contexts) {
  group_ = &contexts_.meta().GetGroup(MetaMatcher::CollectEventRecharge());
  SetIdleWhenGroupEmpty(*group_);
}

void SpawnCollectEventPiecesSystem::Execute() {
  GameContext& game = contexts_.game();
  // Time gathers wherever the player is, but pieces are laid only here with a hero present.
  // Batches that came due elsewhere are made together on return, up to the cap.
  const bool onHomeIsland =
      game.hasWorld() && game.world().id == LevelConstants::kMainWorld && game.heroEntity() != nullptr;
  const double delta = ShopExtensions::DeltaTime();
  for (MetaEntity* event : group_->GetEntities(buffer_)) {
    if (!event->isEnabled() || !event->hasUniqueId() || !event->hasInGameEventStatus() ||
        event->inGameEventStatus().value != InGameEventStatusComponent_Status::Started)
      continue;
    const double before = event->collectEventRecharge().timeToRecharge;
    double accumulated = before + delta;
    const ConfigEntity* config = ConfigOf(*event);
    if (onHomeIsland && config != nullptr) accumulated = SpawnBatches(*event, *config, accumulated);
    // Replacing the component tells its listeners, which rebuild the countdown text, so it is done
    // only when a whole second is crossed or the time is back at 0. From 4.2 to 4.9 the value is
    // written in place; from 4.9 to 5.1 it is replaced.
    if (accumulated == 0 || std::abs(std::floor(accumulated) - std::floor(before)) >= 1)
      event->ReplaceCollectEventRecharge(accumulated);
    else
      event->collectEventRecharge().timeToRecharge = accumulated;
  }
}

// Example with 60 per recharge, 3 pieces per batch, a cap of 10 and 8 on the board: 130 becomes
// 70, two pieces fill the board, and the third attempt returns 0, dropping the 70.
double SpawnCollectEventPiecesSystem::SpawnBatches(const MetaEntity& event, const ConfigEntity& config,
                                                   double accumulated) {
  const CollectEventConfigComponent& data = config.collectEventConfig();
  GameContext& game = contexts_.game();
  const std::string& id = event.uniqueId().id;
  // A recharge of no length would never use the time up, and one that makes
  // no pieces only would: neither loops over the time away.
  if (data.timeToRecharge <= 0) return accumulated;
  if (data.piecePerRecharge < 1) {
    if (accumulated <= data.timeToRecharge) return accumulated;
    // The remainder the loop below would reach, which can end on the full length but not on 0:
    // with 60, 150 leaves 30 and 120 leaves 60.
    const double rest = std::fmod(accumulated, data.timeToRecharge);
    return rest == 0 ? data.timeToRecharge : rest;
  }
  while (accumulated > data.timeToRecharge) {
    const CollectEventConfigComponent_MaxData* step = CollectEventExtensions::GetMaxPieceData(event, -1, &config);
    const int32_t cap = step != nullptr ? step->pieceAmount : 0;
    accumulated -= data.timeToRecharge;
    const auto count = static_cast<int32_t>(ContextsExtensions::GetEntitiesWithCollectEventPiece(game, id).size());
    for (int32_t made = 0; made < data.piecePerRecharge; ++made) {
      // Stops at once when the board already holds the cap or more, otherwise as soon as it is
      // reached. Without a current step the cap is 0 and nothing is made.
      if (count + made >= std::max(count, cap)) return 0;
      const engine::Vec2 at = BoardGameContextExtensions::GetRandomMainBoardPosition(game);
      const engine::Vec3 position{at.x, at.y, 0};
      GameEntity* piece = game.CreateEntity();
      piece->AddConfigId(data.currencyId);
      piece->AddPosition(position);
      piece->AddCollectibleProduct(data.currencyId, 1);
      piece->isCollectible(true);
      piece->AddPrefab(CollectEventExtensions::kPiecePrefab);
      piece->AddSpawnCollectible(position, position, kSpawnDuration, kSpawnDelay);
      piece->AddCollectEventPiece(id);
    }
  }
  return accumulated;
}

// Cap steps.

UpgradeCollectEventMaxLevelSystem::UpgradeCollectEventMaxLevelSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta().CreateCollector(MetaMatcher::UpgradeCollectEventMaxLevel())),
      contexts_(contexts) {}

void UpgradeCollectEventMaxLevelSystem::Execute(std::span<MetaEntity* const> entities) {
  for (MetaEntity* event : entities) {
    if (!event->isEnabled() || !event->isUpgradeCollectEventMaxLevel()) continue;
    // Cleared before the checks, so a refused request is used up as well and the flag can be
    // raised again.
    event->isUpgradeCollectEventMaxLevel(false);
    if (!event->hasCollectEvent()) continue;
    const int32_t next = event->collectEvent().maxPieceLevel + 1;
    // Past the last step there is nothing to raise.
    const CollectEventConfigComponent_MaxData* step = CollectEventExtensions::GetMaxPieceData(*event, next);
    if (step == nullptr) continue;
    if (!step->isAd) {
      MetaContext& meta = contexts_.meta();
      if (!CurrencyExtensions::CanAfford(meta, step->costCurrency, step->costAmount)) continue;
      CurrencyExtensions::SpendCurrency(meta, step->costCurrency, step->costAmount,
                                        CurrencyEventData{"collect_event_upgrade", event->uniqueId().id});
    }
    event->ReplaceCollectEvent(event->collectEvent().purchasedExchanges, next);
  }
}
