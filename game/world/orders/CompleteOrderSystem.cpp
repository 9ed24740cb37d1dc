/*
 * Turns a completion request on a customer order into its effects: requirements are checked, stock
 * is spent, the order is flagged destroyed, a request for a new order is created, and then
 * rewards, counters, feedback and tutorial events follow. Everything is checked before anything is
 * spent, so a refused order costs nothing. Later steps still read the order's components after it
 * is flagged, so the flag must not be replaced by an immediate removal of the entity.
 */
#include "game/world/orders/CompleteOrderSystem.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/player_level/PlayerLevelExtensions.h"
#include "core/tutorial/TutorialEvents.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "framework/utils/CheckedCast.h"
#include "framework/utils/Dbg.h"
#include "game/island/warehouse/WarehouseExtensions.h"
#include "game/world/level/LevelConstants.h"
#include "game/world/level/WorldExtensions.h"
#include "game/world/orders/OrderExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/island/building_unlocks/building_unlocks.ecs.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "generated/game/island/warehouse/warehouse.ecs.h"
#include "generated/game/map/map_progression/map_progression.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "generated/game/world/orders/orders.ecs.h"
#include "services/effects/EffectHandlerService.h"
#include "ui/flying/FlyingObjectData.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/system/UIManager.h"

namespace {

constexpr const char* kXp = "xp";

// An id without a configuration counts as no plant, so it is neither summed nor spent by
// SpendAllMaterials.
bool IsPlant(const std::string& id) {
  const ConfigEntity* config = ConfigManager::GetConfig(id);
  return config != nullptr && config->hasPlantConfig();
}

bool IsMainWorld(const GameContext& game) { return game.hasWorld() && game.world().id == LevelConstants::kMainWorld; }

// Visual only: neither stock nor currency changes here, and without an initialized UI or its
// flying object module nothing happens.
void FlyWood(engine::Vec2 viewportPosition) {
  if (!UIManager::IsInitialized()) return;
  auto* module = UIManager::GetModule<FlyingObjectModule>();
  if (module == nullptr) return;
  auto data = std::make_shared<FlyingObjectData>("Prefabs/UI/FlyingObjects/Wood");
  data->startViewportPosition = engine::Vec3{viewportPosition.x, viewportPosition.y, 0};
  data->targetId = "Wood";
  data->layer = "UnderPopups";
  module->CreateFlyingObject(data);
}

}  // namespace

CompleteOrderSystem::CompleteOrderSystem(Contexts& contexts)
    : CompleteOrderSystem(contexts, GameServices::EffectHandler()) {}

CompleteOrderSystem::CompleteOrderSystem(Contexts& contexts, EffectHandlerService* effects)
    : ReactiveSystem(contexts.game().CreateCollector(
          GameMatcher::AllOf(GameMatcher::Order(), GameMatcher::CompleteOrder(), GameMatcher::CustomerOrder()))),
      contexts_(contexts),
      effects_(effects) {}

// A request may have lost its order by the time the system runs.
bool CompleteOrderSystem::Filter(GameEntity& entity) {
  return entity.hasOrder() && entity.hasCompleteOrder() && entity.isCustomerOrder() && !entity.isDestroyed();
}

void CompleteOrderSystem::Execute(std::span<GameEntity* const> entities) {
  // Orders of one batch are completed one after another, each against the stock the previous one
  // left. With 8 of a plant held and two orders asking 5, the first takes 5 and the second finds 3
  // and loses its request.
  for (GameEntity* order : entities) Complete(*order);
}

bool CompleteOrderSystem::IsAllRequirementsSatisfied(const OrderedMap<std::string, int32_t>& requirements) {
  for (const auto& [id, amount] : requirements)
    if (!IsRequirementSatisfied(id, amount)) return false;
  return true;
}

bool CompleteOrderSystem::IsRequirementSatisfied(const std::string& id, int32_t amount) {
  // A static check has no contexts of its own, so it reads the stock from the shared ones.
  const MetaContext& meta = Contexts::sharedInstance().meta();
  if (id == OrderExtensions::kAllMaterials) return OrderExtensions::GetStoredPlantAmount(meta) >= amount;
  return meta.hasWarehouse() && WarehouseExtensions::HasPlantsInWarehouse(meta, id, amount);
}

// Works in two passes: a proportional one, then one that takes what truncation left over from the
// first plants that still have stock. The warehouse component must exist, and if the stock is
// smaller than `amount` the remainder is simply not taken.
void CompleteOrderSystem::SpendAllMaterials(MetaContext& meta, int32_t amount) {
  WarehouseComponent& warehouse = meta.warehouse();
  // A copy, so that the loops read the amounts from before the spending while the entries of the
  // component are being overwritten.
  const auto stock = warehouse.plants;
  int64_t total = 0;
  for (const auto& [id, held] : stock)
    if (IsPlant(id)) total += held;
  int32_t left = amount;
  // Without plant stock the share is undefined; the rest pass takes nothing.
  if (total > 0) {
    // Asking 10 of stocks 7, 7 and 6 gives a share of 0.5 and takes 3 from each; the missing 1
    // then comes from the first, leaving 3, 4 and 3.
    const float share = static_cast<float>(amount) / static_cast<float>(total);
    for (const auto& [id, held] : stock) {
      if (!IsPlant(id)) continue;
      // The clamp to `left` keeps the sum of all takes within `amount`, whatever the float share
      // rounds to.
      const auto take = std::clamp(CheckedCast<int32_t>(std::trunc(share * static_cast<float>(held))), 0, left);
      left -= take;
      warehouse.plants[id] = held - take;
    }
  }
  if (left >= 1) {
    Dbg::Log("Spending from warehouse " + std::to_string(left));
    const auto updated = warehouse.plants;
    for (const auto& [id, held] : updated) {
      if (left <= 0) break;
      if (!IsPlant(id) || held <= 0) continue;
      const int32_t take = std::min(held, left);
      warehouse.plants[id] = held - take;
      left -= take;
    }
  }
  // The entries were edited in place, so the map is moved out and handed back through
  // ReplaceWarehouse, which sets the component anew. Moving it out first avoids passing the
  // component a reference to its own content.
  auto plants = std::move(warehouse.plants);
  meta.ReplaceWarehouse(std::move(plants));
}

void CompleteOrderSystem::Complete(GameEntity& order) {
  GameContext& game = contexts_.game();
  MetaContext& meta = contexts_.meta();
  const OrderedMap<std::string, int32_t> requirements = OrderExtensions::GetOrderRequirements(order.order());
  const bool skip = order.completeOrder().skip;
  if (!skip && !IsAllRequirementsSatisfied(requirements)) {
    // Only the request is removed. The order stays open and can be asked to complete again once
    // the stock suffices.
    order.RemoveCompleteOrder();
    return;
  }
  if (!skip) {
    for (const auto& [id, amount] : requirements) {
      if (id == OrderExtensions::kAllMaterials)
        SpendAllMaterials(meta, amount);
      else
        WarehouseExtensions::SpendFromWarehouse(meta, id, amount);
    }
  }
  StatsData* stats = meta.hasStats() ? &meta.stats().data : nullptr;
  if (stats != nullptr) {
    if (order.isProductOrder()) stats->completedProductOrderAmount += 1;
    if (order.isPlantOrder()) stats->completedPlantOrderAmount += 1;
  }
  // Flagged before the next order is requested: GenerateOrderSystem counts orders without the
  // destroyed flag, so this one's place is already free when the request is handled.
  order.isDestroyed(true);
  game.CreateEntity()->isGenerateOrder(true);
  if (stats != nullptr) stats->completedOrderAmount += 1;
  if (game.hasLevelSession()) CountUp(game.levelSession().metrics.completedOrder);

  std::optional<double> bonus;
  const double gold = OrderExtensions::GetOrderGoldReward(order, bonus);
  const std::string currency = WorldExtensions::GetWorldCurrency();
  if (gold > 0) CurrencyExtensions::AddCurrency(meta, currency, gold, CurrencyEventData{"order_complete", ""});
  // A missing component counts as zero completed orders, so the first completion stores 1.
  meta.ReplaceCompletedOrder(meta.hasCompletedOrder() ? meta.completedOrder().value + 1 : 1);
  if (meta.hasBuildingUnlockProgression()) {
    const BuildingUnlockProgressionComponent& unlock = meta.buildingUnlockProgression();
    meta.ReplaceBuildingUnlockProgression(unlock.currentIndex, unlock.progression + 1);
  }
  const bool mainWorld = IsMainWorld(game);
  if (mainWorld && meta.hasMapProgression()) {
    const MapProgressionComponent& map = meta.mapProgression();
    meta.ReplaceMapProgression(map.currentIndex, map.progression + 1);
  }
  // Decided once, before the xp is added, so that the payment and its flying icon agree even if
  // this xp brings the player to the last level.
  const bool paysXp = mainWorld && !PlayerLevelExtensions::IsLevelMaxed();
  if (paysXp) CurrencyExtensions::AddCurrency(meta, kXp, 1);
  PlayFeedback(order, gold, paysXp);
  if (order.isProductOrder()) TutorialEvents::CompletedProductionOrder.SendEvent();
  TutorialEvents::CompletedOrder.SendEvent();
}

void CompleteOrderSystem::PlayFeedback(const GameEntity& order, double gold, bool paysXp) {
  // The request is still on the order here, because Complete removes it only when it refuses the
  // order.
  const engine::Vec2 from = order.completeOrder().viewportPosition;
  if (gold > 0)
    FlyingObjectHelper::CreateCurrencyFlyingObjects(from, WorldExtensions::GetWorldCurrency(), static_cast<float>(gold),
                                                    "Default", 1);
  if (paysXp) FlyingObjectHelper::CreateCurrencyFlyingObjects(from, kXp, 1, "Default", 1, 10);
  FlyWood(from);
  if (effects_ != nullptr) effects_->PlayAudio("Sounds/UI/UI-Tap-Order-Complete", 1, 1);
}
