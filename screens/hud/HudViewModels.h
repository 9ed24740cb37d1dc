#pragma once

#include <string>
#include <vector>

#include "platform/engine/Sprites.h"
#include "ui/binding/ViewModelBase.h"

// The ids of every chapter, in the configuration's order.
class ChaptersViewModel final : public ViewModelBase {
  ENGINE_REFLECT(ChaptersViewModel)
  void Initialize(const BindingValue& arg) override;
  const std::vector<std::string>& Areas() const { return areas_; }

 private:
  std::vector<std::string> areas_;
};

// Shows the sprite it is given; anything else is ignored.
class SpriteViewModel final : public ViewModelBase {
  ENGINE_REFLECT(SpriteViewModel)
  void Initialize(const BindingValue& arg) override;
  const engine::SpritePtr& Sprite() const { return sprite_; }

 private:
  engine::SpritePtr sprite_;
};
