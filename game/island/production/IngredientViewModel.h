#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Sprites.h"
#include "ui/binding/ViewModelBase.h"

// One ingredient line of the craft panel: the material, the recipe amount
// and what the warehouse holds of it.
class IngredientViewModel final : public ViewModelBase {
  ENGINE_REFLECT(IngredientViewModel)
  void SetContent(const std::string& id, int32_t amount);

  const std::string& Name() const { return name_; }
  const engine::SpritePtr& Image() const { return image_; }
  int32_t RequiredAmount() const { return requiredAmount_; }
  int32_t CurrentAmount() const { return currentAmount_; }
  bool HasRequirement() const { return currentAmount_ >= requiredAmount_; }

 private:
  std::string name_;
  engine::SpritePtr image_;
  int32_t requiredAmount_ = 0, currentAmount_ = 0;
};
