#pragma once

#include "core/world_ui/ContextUIObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Rect.h"

class UIHighlighter;

namespace engine {
class GameObject;
}

// A land crate's marker: it stays on screen, pinned inside the safe area
// with an arrow towards the crate, when the crate is off screen.
class LandCrateContextUIObject final : public ContextUIObject {
  ENGINE_REFLECT(LandCrateContextUIObject)
  engine::Ref<UIHighlighter> highlighter;
  engine::Ref<engine::GameObject> arrow;
  // Left, right, top, bottom, before the safe-area insets.
  engine::Vec4 padding;
  engine::Rect safeArea;

  void OnShow() override;
  void RePosition(engine::Vec3 viewportPoint) override;

  // `base` grown by the insets of `area` on a screen of `screen` pixels.
  static RectOffset EffectivePadding(engine::Vec4 base, engine::Rect area, engine::Vec2 screen);
  // The arrow's angle in degrees turning up towards the crate at `p` seen
  // from the widget at `q`, in a parent of `size`.
  static float ArrowAngle(engine::Vec3 viewportPoint, engine::Vec3 q, engine::Vec2 size);
};
