#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "generated/core/stats/stats.ecs.h"
#include "generated/game/island/warehouse/warehouse.ecs.h"
#include "platform/engine/Object.h"
#include "platform/engine/Sprites.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"

class GameEntity;
class MetaEntity;

// One row of an order card as a list item: the order and the material or
// product the row shows. The card owns it while the row is bound.
class OrderRequirementItem final : public engine::Object {
 public:
  OrderRequirementItem(entities::EntityHandle<GameEntity> orderEntity, std::string requirementId)
      : order(std::move(orderEntity)), id(std::move(requirementId)) {}
  entities::EntityHandle<GameEntity> order;
  std::string id;
};

// One requirement row: its picture, what the warehouse holds against what
// the order asks after the hero's reductions.
class OrderRequirementViewModel final : public ViewModelBase, public IWarehouseListener, public IMetaUnitStatsListener {
  ENGINE_REFLECT(OrderRequirementViewModel)
  const std::string& ObjectId() const { return objectId_; }
  bool HasSprite() const { return hasSprite_; }
  const engine::SpritePtr& Sprite() const { return sprite_; }
  // The stock shown, at most what the order asks.
  std::string CurrentAmount() const;
  std::string RequiredAmount() const;
  bool CanComplete() const { return canComplete_; }
  int32_t currentAmount() const { return currentAmount_; }
  int32_t requiredAmount() const { return requiredAmount_; }

  // With an OrderRequirementItem; anything else shows nothing.
  void Initialize(const BindingValue& arg) override;
  void Initialize(GameEntity* orderEntity, const std::string& id);
  void Destroy() override;
  void OnWarehouse(MetaEntity* entity, const OrderedMap<std::string, int32_t>& plants) override;
  void OnUnitStats(MetaEntity* entity, const OrderedMap<StatAttribute, UnitStatData>& dict) override;

 private:
  void UpdateProgress();

  entities::EntityHandle<GameEntity> order_;
  entities::EntityHandle<MetaEntity> warehouse_;
  entities::EntityHandle<MetaEntity> hero_;
  std::string uniqueId_;
  std::string objectId_;
  bool hasSprite_ = false;
  engine::SpritePtr sprite_;
  int32_t currentAmount_ = 0;
  int32_t requiredAmount_ = 0;
  bool canComplete_ = false;
};
