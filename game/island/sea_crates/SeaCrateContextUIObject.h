#pragma once

#include "core/world_ui/ContextUIObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Sprites.h"

class UIHighlighter;

namespace engine {
class GameObject;
}
namespace ui {
class Image;
}

// A sea crate's marker (ordinary or premium): it stays on screen, pinned
// inside the safe area with an arrow towards the crate, when the crate is
// off screen; a tutorial step finds it as "SeaCrate_{creation index}".
class SeaCrateContextUIObject final : public ContextUIObject {
  ENGINE_REFLECT(SeaCrateContextUIObject)
  engine::Ref<UIHighlighter> highlighter;
  engine::Ref<engine::GameObject> arrow;
  // Left, right, top, bottom, before the safe-area insets.
  engine::Vec4 padding;
  engine::Ref<ui::Image> crateSpriteRenderer;
  engine::SpritePtr normalSprite;
  engine::SpritePtr premiumSprite;
  engine::Rect safeArea;

  void OnShow() override;
  void OnHide() override;
  void RePosition(engine::Vec3 viewportPoint) override;
};
