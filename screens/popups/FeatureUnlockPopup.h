#pragma once

#include <string>

#include "platform/engine/Animation.h"
#include "platform/engine/Sprites.h"
#include "ui/frames/UIPopup.h"
#include "ui/popups/FeatureUnlockPopupProperties.h"

class MetaFeature;

// Compiled once, in FeatureUnlockPopup.cpp.
extern template class UIFrame<FeatureUnlockPopupProperties>;
extern template class UIPopup<FeatureUnlockPopupProperties>;

// Announces a newly unlocked feature with its icon and name; dismissed, the
// card flies into the HUD button of the feature when that button is shown.
class FeatureUnlockPopup final : public UIPopup<FeatureUnlockPopupProperties> {
  ENGINE_REFLECT(FeatureUnlockPopup)
  static constexpr float kFlySeconds = 0.75f;
  static constexpr float kFlyScale = 0.5f;

  engine::Ref<engine::Animation> anim;
  std::string appearClip;
  std::string closeClip;
  engine::Ref<engine::GameObject> content;

  const engine::SpritePtr& Sprite() const { return sprite_; }
  const std::string& Name() const { return name_; }

  // The dismiss button.
  void MoveAndClose();
  bool Back() override {
    MoveAndClose();
    return true;
  }

 protected:
  void OnBeforeAppear() override;

 private:
  const MetaFeature* Feature() const;
  engine::GameObject* ShownTarget() const;

  engine::SpritePtr sprite_;
  std::string name_;
  bool closing_ = false;
};
