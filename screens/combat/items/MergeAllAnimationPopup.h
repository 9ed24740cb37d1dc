#pragma once

#include <vector>

#include "game/combat/items/MergeAllAnimationPopupProperties.h"
#include "platform/engine/Sprites.h"
#include "ui/frames/UIPopup.h"

// Up to six of the items a merge-all raised, picked at random; fewer than
// six repeat round the row. With nothing raised it closes at once.
class MergeAllAnimationPopup final : public UIPopup<MergeAllAnimationPopupProperties> {
  ENGINE_REFLECT(MergeAllAnimationPopup)
  static constexpr int kShown = 6;

  // Item1 to Item6 by number.
  const engine::SpritePtr& Item(int number) const;
  const engine::SpritePtr& Item1() const { return items_[0]; }
  const engine::SpritePtr& Item2() const { return items_[1]; }
  const engine::SpritePtr& Item3() const { return items_[2]; }
  const engine::SpritePtr& Item4() const { return items_[3]; }
  const engine::SpritePtr& Item5() const { return items_[4]; }
  const engine::SpritePtr& Item6() const { return items_[5]; }
  size_t PictureCount() const { return sprites_.size(); }

 protected:
  void OnPropertiesSet() override;
  void OnAfterAppear() override;

 private:
  std::vector<engine::SpritePtr> sprites_;
  engine::SpritePtr items_[kShown];
};
