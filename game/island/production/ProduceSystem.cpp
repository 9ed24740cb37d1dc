/*
 * Moves crafting forward and turns finished crafts into ready products. Each frame it copies the
 * group's producers into handles, adds the boosted frame time to the first item of each queue, and
 * when that item is done moves it from the produce list to the ready list. Only the first item
 * runs; the others wait with their timers until they reach the front.
 */
#include "game/island/production/ProduceSystem.h"

#include <string>
#include <utility>

#include "core/tutorial/TutorialEvents.h"
#include "ecs/Contexts.h"
#include "game/island/production/ProductionExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/game/island/production/production.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/entities/Group.h"

ProduceSystem::ProduceSystem(Contexts& contexts) : contexts_(contexts) {
  producers_ = &contexts_.meta().GetGroup(MetaMatcher::AllOf(MetaMatcher::Producer(), MetaMatcher::Produce()));
  SetIdleWhenGroupEmpty(*producers_);
}

void ProduceSystem::Execute() {
  if (producers_->count() == 0) return;
  const float step =
      engine::GetTime().deltaTime * ProductionExtensions::GetBoostMultiplier(contexts_.game(), contexts_.config());
  buffer_.clear();
  for (entities::Entity* e : producers_->GetEntities()) buffer_.emplace_back(static_cast<MetaEntity*>(e));
  for (const auto& handle : buffer_) {
    MetaEntity* producer = handle.Get();
    // An earlier producer's replaces may have changed this one since the copy was made, so the
    // handle and the component are checked again.
    if (producer == nullptr || !producer->hasProduce()) continue;
    std::vector<ProduceComponent_Data>& queue = producer->produce().products;
    if (queue.empty()) continue;
    ProduceComponent_Data& head = queue.front();
    const ProductConfigComponent* product = ProductionExtensions::GetProductConfig(head.productId);
    // A product without a config counts as taking no time and is finished by the first step above
    // zero.
    const float craftTime = product != nullptr ? product->craftTime : 0;
    // Written in place: only a finished craft is announced.
    head.timer += step;
    if (!(head.timer > craftTime)) continue;

    // Taken before the queue is moved, as head points into it. With a craft time of 10, a timer of
    // 9.9 and a step of 0.3, the overshoot is 0.2 and the next item starts at 0.2. With no next
    // item it is lost.
    const float overshoot = head.timer - craftTime;
    // The lists are moved out of their components, which the replaces
    // below fill again.
    ReadyProductsComponent_Data done{std::move(head.productId)};
    std::vector<ProduceComponent_Data> rest = std::move(queue);
    rest.erase(rest.begin());
    if (!rest.empty()) rest.front().timer += overshoot;
    std::vector<ReadyProductsComponent_Data> ready;
    if (producer->hasReadyProducts()) ready = std::move(producer->readyProducts().products);
    ready.push_back(std::move(done));
    producer->ReplaceProduce(std::move(rest));
    producer->ReplaceReadyProducts(std::move(ready));
    TutorialEvents::CraftEnded.SendEvent();
  }
}
