#pragma once

#include <string>
#include <utility>

#include "platform/engine/Sprites.h"
#include "ui/binding/ViewModelBase.h"

// One feature a level brings, as the island-level widget lists them: its
// name and its picture.
class FeatureViewModel final : public ViewModelBase {
  ENGINE_REFLECT(FeatureViewModel)
 public:
  // A list of two texts, (name, sprite path); anything else changes nothing.
  void Initialize(const BindingValue& arg) override;
  // (name, sprite path).
  void Initialize(const std::pair<std::string, std::string>& feature);

  const std::string& Name() const { return name_; }
  const engine::SpritePtr& Sprite() const { return sprite_; }

 private:
  std::string name_;
  engine::SpritePtr sprite_;
};
