#pragma once

#include <vector>

#include "platform/engine/Object.h"
#include "platform/ui/UiMath.h"

namespace ui {

class RectTransform;

// Whether an active rectangle holds the screen point, seen through its root
// canvas (and that canvas's camera).
bool RectHoldsScreenPoint(const RectTransform& rect, Vec2 screenPoint);

// The rectangles a raycast filter lets touches through: a touch inside one
// goes on to what lies beneath. Destroyed rectangles drop out by themselves.
class RaycastPassThrough {
 public:
  // A rectangle added twice is held once.
  void Add(RectTransform* rect);
  void Remove(const RectTransform* rect);
  void Clear() { rects_.clear(); }
  bool empty() const { return rects_.empty(); }
  const std::vector<engine::Ref<RectTransform>>& rects() const { return rects_; }
  bool Holds(Vec2 screenPoint) const;

 private:
  std::vector<engine::Ref<RectTransform>> rects_;
};

}  // namespace ui
