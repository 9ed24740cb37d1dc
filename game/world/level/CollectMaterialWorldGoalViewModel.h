/*
 * A view model that is also a listener on the warehouse entity. Its getters return cached fields,
 * which UpdateProgress writes and announces to the bindings.
 */
#pragma once

#include <string>

#include "generated/game/island/warehouse/warehouse.ecs.h"
#include "platform/engine/Sprites.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"

class GameEntity;
class MetaEntity;

// The material goal's progress: the first material's picture, what the
// warehouse holds against the amount asked, and the share in percent.
class CollectMaterialWorldGoalViewModel final : public ViewModelBase, public IWarehouseListener {
  ENGINE_REFLECT(CollectMaterialWorldGoalViewModel)
  bool IsMultiple() const { return isMultiple_; }
  // Null when the goal lists no material or the first one's config has no info.
  const engine::SpritePtr& MaterialSprite() const { return materialSprite_; }
  float CurrentAmount() const { return currentAmount_; }
  float RequiredAmount() const { return requiredAmount_; }
  const std::string& Percentage() const { return percentage_; }

  void Initialize(const BindingValue& arg) override;
  void Destroy() override;
  // Neither argument is used; the stock is read again from the meta context.
  void OnWarehouse(MetaEntity* entity, const OrderedMap<std::string, int32_t>& plants) override;

 private:
  // `init` also sets the picture and the multiple flag.
  void UpdateProgress(bool init);

  entities::EntityHandle<GameEntity> goalEntity_;
  entities::EntityHandle<MetaEntity> warehouse_;
  bool isMultiple_ = false;
  engine::SpritePtr materialSprite_;
  float currentAmount_ = 0;
  // Starts at 1 so that a ratio taken before the first update does not divide by zero.
  float requiredAmount_ = 1;
  std::string percentage_;
};
