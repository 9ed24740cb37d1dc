#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/world/orders/OrderRequirementViewModel.h"
#include "generated/core/stats/stats.ecs.h"
#include "generated/game/island/warehouse/warehouse.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Sprites.h"
#include "platform/entities/EntityHandle.h"
#include "platform/ui/EventInterfaces.h"
#include "ui/binding/ViewModelBase.h"

class GameEntity;
class MetaEntity;

// One order card: who asks, for what, whether the warehouse covers it, the
// tap (or, once unlocked, the swipe) that asks for its completion, the
// blocker's skip, and the way to the producer of a missing product.
class OrderViewModel final : public ViewModelBase,
                             public IWarehouseListener,
                             public IMetaUnitStatsListener,
                             public ui::IPointerEnterHandler {
  ENGINE_REFLECT(OrderViewModel)
  enum class OrderType : int32_t { Normal = 0, Rich = 1, Product = 2, Blocker = 3 };
  static constexpr int32_t kCustomerCount = 16;

  // Shown while the order can be completed.
  engine::Ref<engine::GameObject> readyMark;
  // Shown while the blocker can be skipped.
  engine::Ref<engine::GameObject> skipButton;

  bool HasGoldReward() const { return hasGoldReward_; }
  bool CanComplete() const { return canComplete_; }
  OrderType Type() const { return type_; }
  const engine::SpritePtr& Image() const { return image_; }
  const std::string& Reward() const { return reward_; }
  // One (order, material or product id) pair per row.
  const std::vector<std::pair<entities::EntityHandle<GameEntity>, std::string>>& Requirements() const {
    return requirements_;
  }
  // The rows as list items for the card's row list.
  std::vector<OrderRequirementItem*> RequirementItems() const;
  bool CanSkip() const { return canSkip_; }
  const std::string& SkipCost() const { return skipCost_; }
  bool HasOrderBonus() const { return hasOrderBonus_; }
  std::string OrderBonus() const { return "+"; }
  const std::string& GetUniqueId() const { return uniqueId_; }

  // A card shows one order entity; with anything else it shows nothing.
  void Initialize(const BindingValue& arg) override;
  void Initialize(GameEntity* orderEntity);
  void Destroy() override;
  void OnWarehouse(MetaEntity* entity, const OrderedMap<std::string, int32_t>& plants) override;
  void OnUnitStats(MetaEntity* entity, const OrderedMap<StatAttribute, UnitStatData>& dict) override;
  // A finger sliding onto the card completes it once multi-order is unlocked.
  void OnPointerEnter(ui::PointerEventData& data) override;
  // The card's tap.
  void CompleteOrder();
  // The tap with the touch `touchAboveCard` world units above the card:
  // an unready product card opens the producer of a missing product.
  void CompleteOrder(float touchAboveCard);
  // The skip button: the blocker is done for diamonds.
  void SkipOrder();
  GameEntity* order() const;

 private:
  void UpdateStatus();
  void UpdateReward();
  engine::Vec2 ViewportPosition() const;
  float TouchAboveCard() const;
  void OpenProducerOfMissingProduct(const GameEntity& orderEntity, float touchAboveCard) const;
  // Spends the skip's diamonds and asks for the completion; nothing when
  // they are no longer there.
  void Skip();
  double BlockerSkipCost() const;

  entities::EntityHandle<GameEntity> order_;
  entities::EntityHandle<MetaEntity> warehouse_;
  entities::EntityHandle<MetaEntity> hero_;
  std::string uniqueId_;
  bool hasGoldReward_ = false;
  bool canComplete_ = false;
  OrderType type_ = OrderType::Normal;
  engine::SpritePtr image_;
  std::string reward_;
  std::vector<std::pair<entities::EntityHandle<GameEntity>, std::string>> requirements_;
  std::vector<std::unique_ptr<OrderRequirementItem>> requirementItems_;
  bool canSkip_ = false;
  std::string skipCost_;
  bool hasOrderBonus_ = false;
};

const engine::EnumInfo& OrderTypeNames();
