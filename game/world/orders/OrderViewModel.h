#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "generated/game/island/warehouse/warehouse.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Sprites.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"

class GameEntity;
class MetaEntity;

// One order card: who asks, for what, whether the warehouse covers it, and
// the tap that asks for its completion.
class OrderViewModel final : public ViewModelBase, public IWarehouseListener {
  ENGINE_REFLECT(OrderViewModel)
  enum class OrderType : int32_t { Normal = 0, Rich = 1, Product = 2, Blocker = 3 };
  static constexpr int32_t kCustomerCount = 16;

  // Shown while the order can be completed.
  engine::Ref<engine::GameObject> readyMark;

  bool HasGoldReward() const { return hasGoldReward_; }
  bool CanComplete() const { return canComplete_; }
  OrderType Type() const { return type_; }
  const engine::SpritePtr& Image() const { return image_; }
  const std::string& Reward() const { return reward_; }
  // One (order, material or product id) pair per row.
  const std::vector<std::pair<entities::EntityHandle<GameEntity>, std::string>>& Requirements() const {
    return requirements_;
  }
  // The rows as one text, "id have/need" a line, until the cards get rows of
  // their own.
  const std::string& RequirementsText() const { return requirementsText_; }

  // A card shows one order entity; with anything else it shows nothing.
  void Initialize(const BindingValue& arg) override;
  void Initialize(GameEntity* orderEntity);
  void Destroy() override;
  void OnWarehouse(MetaEntity* entity, const OrderedMap<std::string, int32_t>& plants) override;
  // The card's tap.
  void CompleteOrder();
  GameEntity* order() const;

 private:
  void UpdateStatus();
  void UpdateReward();
  engine::Vec2 ViewportPosition() const;

  entities::EntityHandle<GameEntity> order_;
  entities::EntityHandle<MetaEntity> warehouse_;
  bool hasGoldReward_ = false;
  bool canComplete_ = false;
  OrderType type_ = OrderType::Normal;
  engine::SpritePtr image_;
  std::string reward_;
  std::vector<std::pair<entities::EntityHandle<GameEntity>, std::string>> requirements_;
  std::string requirementsText_;
};

const engine::EnumInfo& OrderTypeNames();
