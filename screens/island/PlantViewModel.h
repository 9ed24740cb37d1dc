#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Sprites.h"
#include "ui/binding/ViewModelBase.h"

// One stored material: its picture, name, description and how many units
// the warehouse holds.
class PlantViewModel final : public ViewModelBase {
  ENGINE_REFLECT(PlantViewModel)
 public:
  using ViewModelBase::Initialize;
  // The argument is the material's id; a null argument changes nothing.
  void Initialize(const BindingValue& arg) override;

  const std::string& Name() const { return name_; }
  const std::string& Description() const { return description_; }
  const engine::SpritePtr& Sprite() const { return sprite_; }
  int32_t CurrentWarehouseAmount() const { return currentWarehouseAmount_; }
  const std::string& Id() const { return id_; }

 private:
  std::string id_, name_, description_;
  engine::SpritePtr sprite_;
  int32_t currentWarehouseAmount_ = 0;
};
