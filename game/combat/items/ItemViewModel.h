#pragma once

#include "platform/engine/Sprites.h"
#include "ui/binding/ViewModelBase.h"
#include "ui/flying/IFlyingItemView.h"

class MetaEntity;

// What a view shows of one of the player's items. For now only its picture:
// the Info image of the item's configuration, under "Sprite".
class ItemViewModel final : public ViewModelBase, public IFlyingItemView {
  ENGINE_REFLECT(ItemViewModel)
  using ViewModelBase::Initialize;
  void Initialize(const MetaEntity& item) override;
  // Clears what it shows.
  void Destroy() override;

  const engine::SpritePtr& Sprite() const { return sprite_; }

 private:
  engine::SpritePtr sprite_;
};
