/*
 * Places a widget on the context-UI layer from a viewport point. Show must run first, as it finds
 * the rectangles that the position methods measure and move. RePosition always moves the widget,
 * while ClampInScreen moves it only when the point lies outside the padded layer.
 */
#include "core/world_ui/ContextUIObject.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

const engine::FieldTable<ContextUIObject>& ContextUIObject::Fields() {
  static const engine::FieldTable<ContextUIObject> table =
      engine::FieldTable<ContextUIObject>().Field("alwaysActive", &ContextUIObject::alwaysActive);
  return table;
}

void ContextUIObject::Show(GameEntity* owner) {
  contextParent_ = nullptr;
  // The search begins at the widget itself, so its own rectangle is taken when it has one and an
  // ancestor's otherwise.
  for (const engine::GameObject* o = gameObject(); o != nullptr && contextParent_ == nullptr; o = o->parent())
    contextParent_ = ui::RectTransform::Of(*o);
  gameEntity_ = entities::EntityHandle<GameEntity>(owner);
  rectTransform_ = ui::RectTransform::Of(*gameObject());
  gameObject()->SetActive(true);
  OnShow();
}

engine::Vec2 ContextUIObject::LocalPosition(engine::Vec3 viewportPoint) const {
  const engine::Vec2 size = contextParent_ != nullptr ? contextParent_->size() : engine::Vec2{};
  // Viewport points count from a corner, positions from the centre: on a 1000 by 600 layer, (0.75,
  // 0.5) gives (250, 0).
  return {(viewportPoint.x - 0.5f) * size.x, (viewportPoint.y - 0.5f) * size.y};
}

void ContextUIObject::Place(engine::Vec2 position) {
  if (rectTransform_ == nullptr) return;
  rectTransform_->SetAnchoredPosition(position);
  engine::Vec3 local = gameObject()->localPosition();
  local.z = 0;
  gameObject()->SetLocalPosition(local);
}

void ContextUIObject::RePosition(engine::Vec3 viewportPoint) { Place(LocalPosition(viewportPoint)); }

engine::Vec3 ContextUIObject::ClampInScreen(engine::Vec3 viewportPoint, const RectOffset& padding, bool& inScreen) {
  inScreen = true;
  const engine::Vec2 size = contextParent_ != nullptr ? contextParent_->size() : engine::Vec2{};
  engine::Vec2 p = LocalPosition(viewportPoint);
  const float minX = -size.x / 2 + static_cast<float>(padding.left);
  const float maxX = size.x / 2 - static_cast<float>(padding.right);
  const float minY = static_cast<float>(padding.bottom) - size.y / 2;
  const float maxY = size.y / 2 - static_cast<float>(padding.top);
  if (p.x < minX || p.x > maxX || p.y < minY || p.y > maxY) {
    // If the padding is wider than the layer and minX exceeds maxX, the left edge wins; likewise
    // the bottom one.
    p.x = std::max(minX, std::min(p.x, maxX));
    p.y = std::max(minY, std::min(p.y, maxY));
    Place(p);
    inScreen = false;
  }
  return {p.x, p.y, 0};
}
