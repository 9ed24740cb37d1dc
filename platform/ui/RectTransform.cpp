/*
 * Computes a UI element's rectangle from its anchors, pivot and size, and keeps its anchored
 * position in step with the scene object's local position. A setter first absorbs a move made
 * directly on the object, then stores its value, marks the element if that is a change, and writes
 * the local position back. Sizes are worked out on demand by asking up the parent chain, and
 * cached results are checked against counters shared by the elements.
 */
#include "platform/ui/RectTransform.h"

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Mask.h"
#include "platform/ui/UiSystem.h"

namespace ui {

const engine::FieldTable<RectTransform>& RectTransform::Fields() {
  // Offsets come after pivot and size: they are computed from them.
  static const engine::FieldTable<RectTransform> table =
      engine::FieldTable<RectTransform>()
          .Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin)
          .Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax)
          .Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot)
          .Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta)
          .Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition)
          .Property("offsetMin", &RectTransform::offsetMin, &RectTransform::SetOffsetMin)
          .Property("offsetMax", &RectTransform::offsetMax, &RectTransform::SetOffsetMax)
          .Property("size", &RectTransform::size);
  return table;
}

RectTransform::~RectTransform() = default;

// Pass a null `behaviour` for a component that has no enabled state; being alive is then enough.
bool RectTransform::live(const engine::Component* component, const engine::Behaviour* behaviour) {
  if (!component->IsAlive()) return false;
  return !behaviour || behaviour->isActiveAndEnabled();
}

// Rescans when the component count or the last component's id differs from the previous scan,
// which also replaces what an earlier returned reference shows. Single slots keep the first match,
// lists take every match. Disabled components are included, so callers test them with `live`. The
// game object must exist.
const RectTransform::Parts& RectTransform::parts() const {
  const engine::GameObject* o = gameObject();
  const auto& components = o->components();
  const uint64_t last = components.empty() ? 0 : components.back()->GetInstanceId();
  if (components.size() == partsCount_ && last == partsLast_) return parts_;
  partsCount_ = components.size();
  partsLast_ = last;
  parts_ = Parts{};
  std::vector<Parts::Controller> others;
  for (const auto& holder : components) {
    engine::Component* c = holder.get();
    auto* behaviour = dynamic_cast<engine::Behaviour*>(c);
    if (auto* canvas = dynamic_cast<Canvas*>(c); canvas && !parts_.canvas) parts_.canvas = canvas;
    if (auto* group = dynamic_cast<CanvasGroup*>(c); group && !parts_.group) parts_.group = group;
    if (dynamic_cast<GraphicRaycaster*>(c)) parts_.raycaster = true;
    if (auto* g = dynamic_cast<Graphic*>(c)) parts_.graphics.push_back(g);
    if (auto* m = dynamic_cast<const Mask*>(c); m && !parts_.mask) parts_.mask = m;
    if (dynamic_cast<const RectMask2D*>(c) && !parts_.rectMask) parts_.rectMask = behaviour;
    if (auto* g = dynamic_cast<Gradient*>(c); g && !parts_.gradient) parts_.gradient = g;
    if (auto* e = dynamic_cast<const LayoutElement*>(c); e && !parts_.layoutElement) parts_.layoutElement = e;
    if (auto* e = dynamic_cast<ILayoutElement*>(c)) parts_.elements.push_back({e, c, behaviour});
    if (auto* l = dynamic_cast<ILayoutController*>(c))
      (l->controlsSelf() ? parts_.controllers : others).push_back({l, c, behaviour});
    if (auto* f = dynamic_cast<const ICanvasRaycastFilter*>(c)) {
      parts_.filters.push_back(f);
      parts_.filterComponents.push_back(c);
    }
  }
  parts_.controllers.insert(parts_.controllers.end(), others.begin(), others.end());
  return parts_;
}

RectTransform* RectTransform::parentRect() const {
  engine::GameObject* o = gameObject();
  engine::GameObject* p = o ? o->parent() : nullptr;
  return p ? Of(*p) : nullptr;
}

// A canvas on an element without a parent rectangle owns its placement, so Absorb and Apply leave
// that object alone.
bool RectTransform::drivenByCanvas() const {
  engine::GameObject* o = gameObject();
  if (!o || parentRect()) return false;
  return parts().canvas != nullptr;
}

Rect RectTransform::rect() const {
  const bool incremental = UiSystem::incremental();
  RectTransform* p = parentRect();
  Vec2 parentSize;
  if (incremental) {
    const uint64_t reparentings = engine::GameObject::reparentings();
    if (rectValid_ && rectEpoch_ == epoch_ && rectReparentings_ == reparentings && rectParent_ == p) return rect_;
    if (p) parentSize = p->rect().size();
    rectEpoch_ = epoch_;
    rectReparentings_ = reparentings;
    rectParent_ = p;
    // Only the parent's size matters here, not its position. If it is the same and Changed has not
    // cleared rectValid_, the old rect stands and just the stamps were renewed.
    if (rectValid_ && parentSize == rectParentSize_) return rect_;
  } else if (p) {
    parentSize = p->rect().size();
  }
  // With a parent 400 wide, anchors 0 to 1 and sizeDelta -20, the width is 380, and pivot 0.5 puts
  // the left edge at -190. Without a parent the anchors add nothing.
  const Vec2 size = Scale(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
  rect_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
  rectParentSize_ = parentSize;
  rectValid_ = true;
  return rect_;
}

void RectTransform::Changed() {
  // The counter is static: one change makes the other elements compare their parent's size again,
  // while only this one is forced to recompute.
  ++epoch_;
  rectValid_ = false;
  if (engine::GameObject* o = gameObject()) o->MarkChanged();
}

Vec2 RectTransform::LocalPivotPosition() const {
  Rect parent;
  if (RectTransform* p = parentRect()) parent = p->rect();
  // Anchors 0 and 1 with pivot 0.25 give 0.25; in a parent spanning -100 to 100 that is the point
  // -50, to which anchoredPosition_ is added.
  const Vec2 anchor = anchorMin_ + Scale(anchorMax_ - anchorMin_, pivot_);
  return parent.min() + Scale(parent.size(), anchor) + anchoredPosition_;
}

void RectTransform::Absorb() const {
  engine::GameObject* o = gameObject();
  if (!o || drivenByCanvas()) return;
  const Vec2 local = o->localPosition().xy();
  // written_ starts as NaN, which equals nothing, so the first call always gets past this test.
  if (local == written_) return;
  // Moved from outside: keep the new place, as an anchored position.
  const Vec2 was = anchoredPosition_;
  // Zeroed so that LocalPivotPosition yields the bare anchor point. If that is 50 and the object
  // was moved to 80, the anchored position becomes 30.
  anchoredPosition_ = {};
  const Vec2 reference = LocalPivotPosition();
  // Before the first write, a local position of zero counts as never set, and the anchored
  // position assigned so far survives.
  anchoredPosition_ = std::isnan(written_.x) && local == Vec2{} ? was : local - reference;
  written_ = local;
}

void RectTransform::Apply() {
  engine::GameObject* o = gameObject();
  if (!o || drivenByCanvas()) return;
  // Has to come before the calculation, or a move made on the object would be overwritten.
  Absorb();
  const Vec2 p = LocalPivotPosition();
  const engine::Vec3 local = o->localPosition();
  if (local.x != p.x || local.y != p.y) o->SetLocalPosition({p.x, p.y, local.z});
  // Remembered even when no write was needed, so the next Absorb does not mistake this place for
  // an outside move.
  written_ = p;
}

// The root's first, down to this one, without a list to allocate.
void RectTransform::ApplyChain() {
  if (RectTransform* parent = parentRect()) parent->ApplyChain();
  Apply();
}

Vec2 RectTransform::anchoredPosition() const {
  Absorb();
  return anchoredPosition_;
}

Vec2 RectTransform::offsetMin() const { return anchoredPosition() - Scale(sizeDelta_, pivot_); }

Vec2 RectTransform::offsetMax() const { return anchoredPosition() + Scale(sizeDelta_, Vec2{1, 1} - pivot_); }

void RectTransform::SetAnchorMin(Vec2 v) {
  // Must run while the old anchors still stand: an outside move read against the new ones would
  // give another anchored position. The setters below keep this order for the same reason.
  Absorb();
  if (v != anchorMin_) Changed();
  anchorMin_ = v;
  Apply();
}

void RectTransform::SetAnchorMax(Vec2 v) {
  Absorb();
  if (v != anchorMax_) Changed();
  anchorMax_ = v;
  Apply();
}

void RectTransform::SetPivot(Vec2 v) {
  Absorb();
  if (v != pivot_) Changed();
  pivot_ = v;
  Apply();
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
  Absorb();
  if (v != anchoredPosition_) Changed();
  anchoredPosition_ = v;
  Apply();
}

void RectTransform::SetSizeDelta(Vec2 v) {
  Absorb();
  if (v != sizeDelta_) Changed();
  sizeDelta_ = v;
  Apply();
}

// Moves the lower-left corner and keeps the upper-right one. With pivot 0.5, size 100 and position
// 0, setting -30 gives an offset of 20, size 80 and position 10, so offsetMax stays 50. The
// offsetMin() call does the absorbing.
void RectTransform::SetOffsetMin(Vec2 v) {
  const Vec2 offset = v - offsetMin();
  if (offset != Vec2{}) Changed();
  sizeDelta_ = sizeDelta_ - offset;
  anchoredPosition_ = anchoredPosition_ + Scale(offset, Vec2{1, 1} - pivot_);
  Apply();
}

void RectTransform::SetOffsetMax(Vec2 v) {
  const Vec2 offset = v - offsetMax();
  if (offset != Vec2{}) Changed();
  sizeDelta_ = sizeDelta_ + offset;
  anchoredPosition_ = anchoredPosition_ + Scale(offset, pivot_);
  Apply();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = static_cast<int>(axis);
  Vec2 parentSize;
  if (RectTransform* p = parentRect()) parentSize = p->rect().size();
  Absorb();
  const Vec2 was = sizeDelta_;
  // sizeDelta holds what the anchors do not supply: for size 300 in a parent of 400 with anchors
  // 0.25 to 0.75, it is 100.
  ui::SetAxis(sizeDelta_, i, size - ui::Axis(parentSize, i) * (ui::Axis(anchorMax_, i) - ui::Axis(anchorMin_, i)));
  if (sizeDelta_ != was) Changed();
  Apply();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  const int axis = edge == Edge::Top || edge == Edge::Bottom ? 1 : 0;
  const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
  const float anchor = fromEnd ? 1.0f : 0.0f;
  Absorb();
  const Vec2 was[4] = {anchorMin_, anchorMax_, sizeDelta_, anchoredPosition_};
  ui::SetAxis(anchorMin_, axis, anchor);
  ui::SetAxis(anchorMax_, axis, anchor);
  ui::SetAxis(sizeDelta_, axis, size);
  const float p = ui::Axis(pivot_, axis);
  // Both anchors now sit on the edge, so this is the pivot's distance from it. Inset 10, size 50
  // and pivot 0.5 give 35 from the left or bottom, and -35 from the right or top.
  ui::SetAxis(anchoredPosition_, axis, fromEnd ? -inset - size * (1 - p) : inset + size * p);
  if (was[0] != anchorMin_ || was[1] != anchorMax_ || was[2] != sizeDelta_ || was[3] != anchoredPosition_) Changed();
  Apply();
}

void RectTransform::GetLocalCorners(Vec2 out[4]) const {
  const Rect r = rect();
  out[0] = {r.xMin(), r.yMin()};
  out[1] = {r.xMin(), r.yMax()};
  out[2] = {r.xMax(), r.yMax()};
  out[3] = {r.xMax(), r.yMin()};
}

void RectTransform::GetWorldCorners(Vec2 out[4]) const {
  // Ancestors may still hold local positions from before a resize, and TransformPoint would build
  // on them.
  const_cast<RectTransform*>(this)->ApplyChain();
  GetLocalCorners(out);
  for (int i = 0; i < 4; ++i) out[i] = gameObject()->TransformPoint({out[i].x, out[i].y, 0}).xy();
}

}  // namespace ui
