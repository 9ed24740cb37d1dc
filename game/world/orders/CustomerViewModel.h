#pragma once

#include "platform/engine/Sprites.h"
#include "ui/binding/ViewModelBase.h"

// A customer's picture by the customer's number.
class CustomerViewModel final : public ViewModelBase {
  ENGINE_REFLECT(CustomerViewModel)
  const engine::SpritePtr& Sprite() const { return sprite_; }
  // With an int; anything else shows nothing.
  void Initialize(const BindingValue& arg) override;
  void Initialize(int32_t customer);

 private:
  engine::SpritePtr sprite_;
};
