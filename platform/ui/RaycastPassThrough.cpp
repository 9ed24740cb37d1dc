/*
 * Keeps a duplicate-free list of rectangle references and reports whether a screen point lies
 * inside a live, active one.
 */
#include "platform/ui/RaycastPassThrough.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace ui {

bool RectHoldsScreenPoint(const RectTransform& rect, Vec2 screenPoint) {
  if (!rect.IsAlive() || !rect.gameObject()->activeInHierarchy()) return false;
  Vec2 local;
  // A point that cannot be converted to the rectangle's local space counts as outside.
  return ScreenPointToLocalPoint(rect, screenPoint, local) && rect.rect().Contains(local);
}

void RaycastPassThrough::Add(RectTransform* rect) {
  if (rect == nullptr) return;
  const engine::Ref<RectTransform> ref(rect);
  if (std::find(rects_.begin(), rects_.end(), ref) == rects_.end()) rects_.push_back(ref);
}

void RaycastPassThrough::Remove(const RectTransform* rect) {
  // Empty references go too, so a removal also sweeps out destroyed rectangles; a null `rect` does
  // just that sweep.
  std::erase_if(rects_, [rect](const engine::Ref<RectTransform>& held) { return !held || held.get() == rect; });
}

bool RaycastPassThrough::Holds(Vec2 screenPoint) const {
  return std::any_of(rects_.begin(), rects_.end(), [screenPoint](const engine::Ref<RectTransform>& rect) {
    return rect && RectHoldsScreenPoint(*rect, screenPoint);
  });
}

}  // namespace ui
