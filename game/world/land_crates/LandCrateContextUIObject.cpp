/*
 * Places a crate's marker and turns its arrow. OnShow stores the safe area, and each RePosition
 * widens the padding by it, clamps the viewport point to what remains, and derives the arrow's
 * angle from the clamped and the real point. OnShow therefore has to come before RePosition.
 */
#include "game/world/land_crates/LandCrateContextUIObject.h"

#include <cmath>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/SafeArea.h"
#include "ui/overlays/UIHighlighter.h"

const engine::FieldTable<LandCrateContextUIObject>& LandCrateContextUIObject::Fields() {
  using T = LandCrateContextUIObject;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ContextUIObject::Fields())
                                                 .Field("highlighter", &T::highlighter)
                                                 .Field("arrow", &T::arrow)
                                                 .Field("padding", &T::padding);
  return table;
}

void LandCrateContextUIObject::OnShow() {
  safeArea = SafeArea::GetSafeArea();
  // A tutorial step finds the crate by this id.
  if (UIHighlighter* h = highlighter.get(); h != nullptr && gameEntity() != nullptr)
    h->SetID("LandCrate_" + std::to_string(gameEntity()->creationIndex()));
}

ContextUIObject::RectOffset LandCrateContextUIObject::EffectivePadding(engine::Vec4 base, engine::Rect area,
                                                                       engine::Vec2 screen) {
  // Insets count by size whatever their sign, and fractions of a pixel are cut off.
  const auto inset = [](float v) { return static_cast<int32_t>(std::fabs(v)); };
  RectOffset offset;
  offset.left = static_cast<int32_t>(base.x) + inset(area.xMin());
  offset.right = static_cast<int32_t>(base.y) + inset(screen.x - (area.width + area.xMin()));
  // On a screen 2000 high with an area from y 60 and 1840 high, the top inset is 2000 - 1900 = 100
  // and the bottom one 60; a base of 10 makes them 110 and 70.
  offset.top = static_cast<int32_t>(base.z) + inset(screen.y - (area.height + area.yMin()));
  offset.bottom = static_cast<int32_t>(base.w) + inset(area.yMin());
  return offset;
}

float LandCrateContextUIObject::ArrowAngle(engine::Vec3 p, engine::Vec3 q, engine::Vec2 size) {
  // The viewport point runs from 0 to 1, while q is measured from the parent's centre. In a parent
  // 800 wide, p.x of 0.5 becomes 0 and 1 becomes 400.
  const float dx = q.x - (p.x - 0.5f) * size.x;
  const float dy = q.y - (p.y - 0.5f) * size.y;
  // The two points coincide, so there is no direction to take and the arrow stays unturned.
  if (dx == 0 && dy == 0) return 0;
  constexpr float kDegrees = 57.29577951f;
  // Subtracting from 0.0f avoids a negative zero: with dx 0 and dy below 0 the result is 180,
  // where a plain minus would give -180.
  return std::atan2(0.0f - dx, dy) * kDegrees;
}

void LandCrateContextUIObject::RePosition(engine::Vec3 viewportPoint) {
  const engine::Vec2 screen{static_cast<float>(ui::Screen::width()), static_cast<float>(ui::Screen::height())};
  bool inScreen = true;
  const engine::Vec3 q = ClampInScreen(viewportPoint, EffectivePadding(padding, safeArea, screen), inScreen);
  // The base class gets the unclamped point, so it is called just when that point lies on screen.
  if (inScreen) ContextUIObject::RePosition(viewportPoint);
  const engine::Vec2 size = contextParent() != nullptr ? contextParent()->size() : engine::Vec2{};
  if (engine::GameObject* a = arrow.get()) a->SetLocalRotation(ArrowAngle(viewportPoint, q, size));
}
