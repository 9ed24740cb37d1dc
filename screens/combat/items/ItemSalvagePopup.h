#pragma once

#include <string>

#include "game/combat/items/ItemSalvagePopupProperties.h"
#include "platform/engine/Sprites.h"
#include "ui/frames/UIPopup.h"

// Compiled once, in ItemSalvagePopup.cpp.
extern template class UIFrame<ItemSalvagePopupProperties>;
extern template class UIPopup<ItemSalvagePopupProperties>;

// Asks before an item is salvaged, showing the gold and blueprints it gives
// back; the item systems carry it out.
class ItemSalvagePopup final : public UIPopup<ItemSalvagePopupProperties> {
  ENGINE_REFLECT(ItemSalvagePopup)
  const std::string& GoldAmount() const { return goldAmount_; }
  const engine::SpritePtr& BlueprintSprite() const { return blueprintSprite_; }
  bool HasBlueprintSprite() const { return blueprintSprite_ != nullptr; }
  const std::string& BlueprintAmount() const { return blueprintAmount_; }

  // Asks for the salvage and closes at once.
  void Salvage();

 protected:
  void OnBeforeAppear() override;

 private:
  std::string goldAmount_;
  engine::SpritePtr blueprintSprite_;
  std::string blueprintAmount_;
};
