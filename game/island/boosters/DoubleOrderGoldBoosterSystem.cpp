/*
 * Counts the order-gold booster's remaining time down on its game entity and passes the
 * order-price buff to BoosterBuffs whenever the component comes or goes. Execute() handles
 * collected changes first and the countdown second, so the removal caused by an expiry is picked
 * up by the next Execute().
 */
#include "game/island/boosters/DoubleOrderGoldBoosterSystem.h"

#include "core/stats/HeroStatTypes.h"
#include "ecs/Contexts.h"
#include "game/island/boosters/BoosterBuffs.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/game/island/boosters/boosters.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/entities/Collector.h"
#include "ui/utils/TimeHelper.h"

DoubleOrderGoldBoosterSystem::DoubleOrderGoldBoosterSystem(Contexts& contexts) : contexts_(contexts) {}

DoubleOrderGoldBoosterSystem::~DoubleOrderGoldBoosterSystem() = default;

std::optional<UnitStatData_Buff> DoubleOrderGoldBoosterSystem::CreateOrderGoldBoosterBuff() {
  return UnitStatData_Buff{StatModifierType::MUL, "", 2.0};
}

void DoubleOrderGoldBoosterSystem::Initialize() {
  // The collector reports changes from here on; a booster that already exists raises no event,
  // hence the direct update that follows.
  collector_ = contexts_.game().CreateCollector(GameMatcher::OrderGoldBooster(), entities::GroupEvent::AddedOrRemoved);
  BoosterBuffs::Update(contexts_, "order_gold_booster", HeroStatTypes::ORDER_PRICE_MULTIPLIER,
                       contexts_.game().hasOrderGoldBooster() ? CreateOrderGoldBoosterBuff() : std::nullopt);
}

void DoubleOrderGoldBoosterSystem::Execute() {
  GameContext& game = contexts_.game();
  if (collector_ != nullptr && collector_->count() > 0) {
    // Cleared before the update, so one change is handled once.
    collector_->ClearCollectedEntities();
    BoosterBuffs::Update(contexts_, "order_gold_booster", HeroStatTypes::ORDER_PRICE_MULTIPLIER,
                         game.hasOrderGoldBooster() ? CreateOrderGoldBoosterBuff() : std::nullopt);
  }
  GameEntity* booster = game.orderGoldBoosterEntity();
  // An entity already marked as destroyed must be neither counted down nor destroyed again.
  if (booster == nullptr || booster->isDestroyed()) return;
  OrderGoldBoosterComponent& data = booster->orderGoldBooster();
  const double old = data.remainingTime;
  data.remainingTime -= engine::GetTime().deltaTime;
  // The subtraction above writes in place. Replacing the component only when the second changes,
  // for instance from 5.01 to 4.99, spares its listeners an event on every frame.
  if (TimeHelper::IsSecondChanged(old, data.remainingTime))
    booster->ReplaceOrderGoldBooster(data.duration, data.remainingTime);
  // Read from the entity again, since the replacement may have left the earlier reference behind.
  if (booster->orderGoldBooster().remainingTime <= 0) booster->Destroy();
}

void DoubleOrderGoldBoosterSystem::TearDown() {
  if (collector_ != nullptr) collector_->Deactivate();
}
