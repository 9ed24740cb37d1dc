#pragma once

#include <string>

#include "game/combat/items/ItemMergeAnimationPopupProperties.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Sprites.h"
#include "ui/frames/UIPopup.h"

namespace engine {
class Animation;
class GameObject;
}  // namespace engine

// Compiled once, in ItemMergeAnimationPopup.cpp.
extern template class UIFrame<ItemMergeAnimationPopupProperties>;
extern template class UIPopup<ItemMergeAnimationPopupProperties>;

// One merge played out: the item before, what it took, the item after and
// what the new rarity changes. The close button waits for the animation.
class ItemMergeAnimationPopup final : public UIPopup<ItemMergeAnimationPopupProperties> {
  ENGINE_REFLECT(ItemMergeAnimationPopup)
  engine::Ref<engine::Animation> anim;
  engine::Ref<engine::GameObject> close;

  const engine::SpritePtr& OldItemSprite() const { return oldSprite_; }
  const engine::SpritePtr& NewItemSprite() const { return newSprite_; }
  const std::string& OldRarityName() const { return oldRarity_; }
  const std::string& NewRarityName() const { return newRarity_; }
  const std::string& ItemName() const { return name_; }
  // The consumed items, "x3" style.
  const std::string& MaterialsText() const { return materials_; }
  // Whether the close button still waits for the animation.
  bool IsWaiting() const { return waiting_; }

 protected:
  void OnPropertiesSet() override;
  void OnAfterAppear() override;

 private:
  engine::Routine ShowCloseAfterAnimation(float seconds);
  void SetCloseShown(bool shown);

  engine::SpritePtr oldSprite_;
  engine::SpritePtr newSprite_;
  std::string oldRarity_;
  std::string newRarity_;
  std::string name_;
  std::string materials_;
  bool waiting_ = false;
};
