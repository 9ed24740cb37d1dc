/*
 * Scrolls a content rectangle inside a view by changing its anchored position, and on top of that
 * turns pages. ScrollRect measures view and content in the view's local space; drags, inertia, the
 * elastic return and normalized positions all work from those bounds, so they are refreshed before
 * use and after a move. Its LateUpdate advances the motion and reports changes. ScrollSnap looks
 * up the ScrollRect on its own object and steers its horizontal normalized position, stopping the
 * other's movement while it slides to a page.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace ui {

namespace {

const engine::EnumInfo& MovementTypeNames() {
  static const engine::EnumInfo info{"MovementType", {{"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2}}};
  return info;
}

// Gives the part of an overstretch that stays visible, so pulling gets harder with distance and
// the result approaches viewSize. For a view of 200 pulled 100 too far it is about 43. The sign
// follows the input.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  const float sign = overStretching < 0 ? -1.0f : 1.0f;
  return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * sign;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float originalTo = target;
  const float to = current - change;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float output = to + (change + temp) * e;
  // True when the step went past the target, or did so from a start already on it: land exactly
  // there and drop the speed instead of swinging back.
  if ((originalTo - current > 0) == (output > originalTo)) {
    output = originalTo;
    velocity = dt > 0 ? (output - originalTo) / dt : 0;
  }
  return output;
}

// A rectangle's bounds in another rectangle's local space.
Rect BoundsIn(const RectTransform& rect, const RectTransform& space) {
  Vec2 corners[4];
  rect.GetWorldCorners(corners);
  // GetWorldCorners brought only the chain of `rect` up to date; `space` may hang from other
  // parents. The result is an axis-aligned box, even for rotated content.
  const_cast<RectTransform&>(space).ApplyChain();
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const Vec2& c : corners) {
    const Vec2 p = space.gameObject()->InverseTransformPoint({c.x, c.y, 0}).xy();
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return Rect::MinMax({x0, y0}, {x1, y1});
}

}  // namespace

const engine::FieldTable<ScrollRect>& ScrollRect::Fields() {
  using T = ScrollRect;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Field("content", &T::content)
          .Field("viewport", &T::viewport)
          .Field("horizontal", &T::horizontal)
          .Field("vertical", &T::vertical)
          .Field("movementType", &T::movementType, &MovementTypeNames())
          .Field("elasticity", &T::elasticity)
          .Field("inertia", &T::inertia)
          .Field("decelerationRate", &T::decelerationRate)
          .Event("onValueChanged", &T::onValueChanged)
          .Property("normalizedPosition", &T::normalizedPositionValue, &T::SetNormalizedPosition)
          .Property("horizontalNormalizedPosition", &T::horizontalValue, &T::SetHorizontalNormalizedPosition)
          .Property("verticalNormalizedPosition", &T::verticalValue, &T::SetVerticalNormalizedPosition)
          .Method("ScrollTo", &T::ScrollTo)
          .Method("StopMovement", &T::StopMovement);
  return table;
}

// Without a viewport the scroll view's own rectangle serves as the view; that can be null, so
// callers check.
RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.get()) return v;
  return RectTransform::Of(*gameObject());
}

// Any move or resize marks its object's root, and only a canvas build clears
// the mark: an unmarked root with no build since means the same bounds.
bool ScrollRect::BoundsHold(const RectTransform& view, const RectTransform& content) const {
  // Identity is compared first, so swapping the viewport or content measures afresh even if
  // neither root is marked.
  if (!measured_ || &view != measuredView_ || &content != measuredContent_ || !UiSystem::incremental()) return false;
  if (UiSystem::buildCount() != measuredAt_) return false;
  return !view.gameObject()->root()->changed() && !content.gameObject()->root()->changed();
}

void ScrollRect::UpdateBounds() {
  RectTransform* view = viewRect();
  RectTransform* c = content.get();
  if (!view || !c) return;
  if (BoundsHold(*view, *c)) return;
  ++boundsUpdates_;
  measuredView_ = view;
  measuredContent_ = c;
  measuredAt_ = UiSystem::buildCount();
  measured_ = true;
  viewBounds_ = view->rect();
  Rect b = BoundsIn(*c, *view);
  // Content smaller than the view counts as view-sized, around its pivot.
  Vec2 centre = b.center(), size = b.size();
  const Vec2 pivot = c->pivot();
  if (viewBounds_.width > size.x) {
    // Keeps the pivot's side in place while widening: content 60 wide in a view of 100 with pivot
    // 0 moves its centre by +20, leaving the left edge where it was. From here on the content is
    // never smaller than the view.
    centre.x -= (viewBounds_.width - size.x) * (pivot.x - 0.5f);
    size.x = viewBounds_.width;
  }
  if (viewBounds_.height > size.y) {
    centre.y -= (viewBounds_.height - size.y) * (pivot.y - 0.5f);
    size.y = viewBounds_.height;
  }
  contentBounds_ = {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
}

// How far the content must still move, after a shift by `delta`, to close a gap at the view's
// edges; zero when there is none or movement is unrestricted. View 0 to 100 and content 10 to 310
// give -10. A shift under 0.001 is ignored as rounding noise.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  Vec2 min = contentBounds_.min() + delta, max = contentBounds_.max() + delta;
  if (horizontal) {
    const float maxOffset = viewBounds_.xMax() - max.x, minOffset = viewBounds_.xMin() - min.x;
    if (minOffset < -0.001f)
      offset.x = minOffset;
    else if (maxOffset > 0.001f)
      offset.x = maxOffset;
  }
  if (vertical) {
    const float maxOffset = viewBounds_.yMax() - max.y, minOffset = viewBounds_.yMin() - min.y;
    // Vertically the top edge is tested first, horizontally the left one, so that edge wins if
    // both show a gap.
    if (maxOffset > 0.001f)
      offset.y = maxOffset;
    else if (minOffset < -0.001f)
      offset.y = minOffset;
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
  RectTransform* c = content.get();
  if (!c) return;
  const Vec2 current = c->anchoredPosition();
  // An axis that is switched off keeps its present value, whatever the caller computed.
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (position != current) {
    c->SetAnchoredPosition(position);
    UpdateBounds();
  }
}

float ScrollRect::Normalized(int axis) {
  UpdateBounds();
  const float contentSize = Axis(contentBounds_.size(), axis), viewSize = Axis(viewBounds_.size(), axis);
  const float contentMin = Axis(contentBounds_.min(), axis), viewMin = Axis(viewBounds_.min(), axis);
  // UpdateBounds has grown the content to at least the view, so this is the case where nothing is
  // hidden; it also avoids dividing by zero. The answer is then 0 or 1.
  if (contentSize <= viewSize) return viewMin > contentMin ? 1.0f : 0.0f;
  return (viewMin - contentMin) / (contentSize - viewSize);
}

// Places the content's lower edge `value` of the hidden length before the view's. View 0 to 100,
// content 300 long and value 0.5 put it at -100. Values outside 0 to 1 are not clamped here, and
// NaN is ignored.
void ScrollRect::SetNormalized(float value, int axis) {
  RectTransform* c = content.get();
  if (!c || std::isnan(value)) return;
  UpdateBounds();
  const float hidden = Axis(contentBounds_.size(), axis) - Axis(viewBounds_.size(), axis);
  const float contentMin = Axis(viewBounds_.min(), axis) - value * hidden;
  Vec2 p = c->anchoredPosition();
  const float target = Axis(p, axis) + contentMin - Axis(contentBounds_.min(), axis);
  // Moves of 0.01 units or less are skipped, and then the velocity on this axis is kept as well.
  if (std::fabs(Axis(p, axis) - target) > 0.01f) {
    SetAxis(p, axis, target);
    c->SetAnchoredPosition(p);
    SetAxis(velocity_, axis, 0);
    UpdateBounds();
  }
}

Vec2 ScrollRect::normalizedPosition() { return {Normalized(0), Normalized(1)}; }
void ScrollRect::SetNormalizedPosition(Vec2 position) {
  SetNormalized(position.x, 0);
  SetNormalized(position.y, 1);
}
float ScrollRect::horizontalNormalizedPosition() { return Normalized(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalized(v, 0); }
float ScrollRect::verticalNormalizedPosition() { return Normalized(1); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalized(v, 1); }

// Shifts the content just enough to show the target: view 0 to 100 and target 120 to 150 move it
// by -50. A target larger than the view is aligned to the left or top edge.
void ScrollRect::ScrollTo(RectTransform* target) {
  RectTransform* view = viewRect();
  RectTransform* c = content.get();
  if (!target || !view || !c) return;
  UpdateBounds();
  const Rect t = BoundsIn(*target, *view);
  const Rect v = viewBounds_;
  Vec2 d;
  if (horizontal) {
    if (t.width > v.width || t.xMin() < v.xMin())
      d.x = v.xMin() - t.xMin();
    else if (t.xMax() > v.xMax())
      d.x = v.xMax() - t.xMax();
  }
  if (vertical) {
    if (t.height > v.height || t.yMax() > v.yMax())
      d.y = v.yMax() - t.yMax();
    else if (t.yMin() < v.yMin())
      d.y = v.yMin() - t.yMin();
  }
  Vec2 p = c->anchoredPosition() + d;
  // The bounds still describe the unmoved content, so the planned shift is passed in to keep the
  // content from leaving a gap.
  if (movementType != MovementType::Unrestricted) p = p + CalculateOffset(p - c->anchoredPosition());
  StopMovement();
  SetContentAnchoredPosition(p);
}

void ScrollRect::OnEnable() {
  // The first LateUpdate after enabling then only records the state, without raising
  // onValueChanged.
  hasPrev_ = false;
  measured_ = false;
}

// A press halts a gliding view even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  RectTransform* view = viewRect();
  if (!view || !content) return;
  UpdateBounds();
  // If the point cannot be converted, dragging_ is not set here and OnDrag has no fresh start to
  // measure from.
  if (!ScreenPointToLocalPoint(*view, data.position, pointerStart_)) return;
  contentStart_ = content->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  RectTransform* view = viewRect();
  if (!dragging_ || !view || !content) return;
  Vec2 local;
  if (!ScreenPointToLocalPoint(*view, data.position, local)) return;
  UpdateBounds();
  // Measured from the start of the drag rather than step by step, so rounding does not add up and
  // the content stays under the pointer.
  Vec2 position = contentStart_ + (local - pointerStart_);
  const Vec2 offset = CalculateOffset(position - content->anchoredPosition());
  position = position + offset;
  if (movementType == MovementType::Elastic) {
    // The offset just added brought the content fully back to the edge; this gives back the damped
    // part. Pulled 100 too far in a view of 200, it ends about 43 past the edge.
    if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.width);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.height);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  UpdateBounds();
  const float dt = gameObject()->engine().time().unscaledDeltaTime;
  const Vec2 offset = CalculateOffset({});
  if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{}) && dt > 0) {
    Vec2 position = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      // A gap at the edge takes precedence over inertia, axis by axis, so one axis can spring back
      // while the other glides on.
      if (movementType == MovementType::Elastic && Axis(offset, axis) != 0) {
        float speed = Axis(velocity_, axis);
        const float now = Axis(position, axis);
        SetAxis(position, axis, SmoothDamp(now, now + Axis(offset, axis), speed, elasticity, dt));
        // Below one unit per second the speed becomes zero, so the motion comes to an end instead
        // of creeping.
        if (std::fabs(speed) < 1) speed = 0;
        SetAxis(velocity_, axis, speed);
      } else if (inertia) {
        // decelerationRate is the share of speed left after one second, whatever the frame rate:
        // at 0.25, a speed of 1000 is 500 after half a second.
        float v = Axis(velocity_, axis) * std::pow(decelerationRate, dt);
        if (std::fabs(v) < 1) v = 0;
        SetAxis(velocity_, axis, v);
        SetAxis(position, axis, Axis(position, axis) + v * dt);
      } else {
        SetAxis(velocity_, axis, 0);
      }
    }
    // The bounds date from before this step, hence the difference as delta.
    if (movementType == MovementType::Clamped) position = position + CalculateOffset(position - c->anchoredPosition());
    SetContentAnchoredPosition(position);
  }
  if (dragging_ && inertia && dt > 0) {
    const Vec2 fresh = (c->anchoredPosition() - prevPosition_) * (1 / dt);
    // Blends the drag's latest speed into the old one, so a single uneven frame does not decide
    // the glide after release. A dt of 0.02 gives the new value a weight of 0.2; from 0.1 on it
    // replaces the old one.
    velocity_ = Lerp(velocity_, fresh, std::min(1.0f, dt * 10));
  }
  const Vec2 position = c->anchoredPosition();
  if (!hasPrev_ || viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ ||
      position != prevPosition_) {
    // Raised before the previous values are stored, and not on the first frame, which has nothing
    // to compare with.
    if (hasPrev_) onValueChanged.Invoke(normalizedPosition());
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    prevPosition_ = position;
    hasPrev_ = true;
  }
}

const engine::FieldTable<ScrollSnap>& ScrollSnap::Fields() {
  using T = ScrollSnap;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Field("startingPage", &T::startingPage)
                                                 .Field("snapSpeed", &T::snapSpeed)
                                                 .Field("flickDistance", &T::flickDistance)
                                                 .Event("onPageChanged", &T::onPageChanged)
                                                 .Property("currentPage", &T::currentPage)
                                                 .Method("GoToPage", &T::GoToPage)
                                                 .Method("JumpToPage", &T::JumpToPage);
  return table;
}

ScrollRect* ScrollSnap::scroll() const { return gameObject()->GetComponent<ScrollRect>(); }

// Pages are the content's direct children that are switched on themselves; hiding one shifts the
// numbers of those after it.
int32_t ScrollSnap::pageCount() const {
  ScrollRect* sr = scroll();
  RectTransform* c = sr ? sr->content.get() : nullptr;
  if (!c) return 0;
  int32_t n = 0;
  for (size_t i = 0; i < c->gameObject()->childCount(); ++i) n += c->gameObject()->GetChild(i)->activeSelf() ? 1 : 0;
  return n;
}

// Assumes evenly spaced pages, the first at 0 and the last at 1: page 2 of 5 sits at 0.5. A single
// page gives 0 and avoids a division by zero.
float ScrollSnap::PagePosition(int32_t page) const {
  const int32_t n = pageCount();
  return n <= 1 ? 0.0f : static_cast<float>(page) / static_cast<float>(n - 1);
}

int32_t ScrollSnap::NearestPage() {
  ScrollRect* sr = scroll();
  const int32_t n = pageCount();
  if (!sr || n <= 1) return 0;
  const float pos = sr->horizontalNormalizedPosition();
  // Position 0.6 with 5 pages is 2.4, so page 2. The clamp matters while the content is pulled
  // past an end and the position leaves 0 to 1.
  return std::clamp(static_cast<int32_t>(std::lround(pos * static_cast<float>(n - 1))), 0, n - 1);
}

void ScrollSnap::SetPage(int32_t page) {
  if (page == currentPage_) return;
  currentPage_ = page;
  // Invoked after the field is set, so a listener reading currentPage sees the new page; asking
  // for the same page raises nothing.
  onPageChanged.Invoke(page);
}

void ScrollSnap::JumpToPage(int32_t page) {
  ScrollRect* sr = scroll();
  const int32_t n = pageCount();
  if (!sr || n == 0) return;
  page = std::clamp(page, 0, n - 1);
  positioned_ = true;
  snapping_ = false;
  sr->StopMovement();
  sr->SetHorizontalNormalizedPosition(PagePosition(page));
  SetPage(page);
}

// Only sets the goal; LateUpdate does the sliding. currentPage_ changes and onPageChanged fires at
// once, before the page has arrived. With no pages the request is dropped.
void ScrollSnap::GoToPage(int32_t page) {
  const int32_t n = pageCount();
  if (!scroll() || n == 0) return;
  targetPage_ = std::clamp(page, 0, n - 1);
  positioned_ = true;
  snapping_ = true;
  SetPage(targetPage_);
}

// A page asked for before the first frame is kept.
void ScrollSnap::Start() {
  if (!positioned_) JumpToPage(startingPage);
}

bool ScrollSnap::Swipeable() const {
  ScrollRect* sr = scroll();
  return sr && sr->isActiveAndEnabled();
}

void ScrollSnap::OnBeginDrag(PointerEventData&) {
  // The finger takes over from a slide in progress; OnEndDrag picks a new target.
  if (Swipeable()) snapping_ = false;
}

void ScrollSnap::OnEndDrag(PointerEventData& data) {
  // With its scroll view switched off the pages cannot be swiped; they still
  // turn when asked.
  if (!Swipeable()) return;
  // From the press: the drag itself began only past the threshold.
  const float distance = data.position.x - data.pressPosition.x;
  int32_t target = NearestPage();
  // A quick flick turns a page even when the nearest is still the old one.
  if (std::fabs(distance) >= flickDistance && target == currentPage_) target += distance < 0 ? 1 : -1;
  GoToPage(target);
}

void ScrollSnap::LateUpdate() {
  ScrollRect* sr = scroll();
  if (!sr) return;
  if (!snapping_) {
    // A page asked for before the view had its size, or a view that changed
    // size, is put back on its page.
    if (positioned_ && !sr->dragging() && pageCount() > 1) {
      const float target = PagePosition(currentPage_);
      // The tolerance avoids moving the content every frame over rounding differences.
      if (std::fabs(sr->horizontalNormalizedPosition() - target) > 0.0005f) sr->SetHorizontalNormalizedPosition(target);
    }
    return;
  }
  // Repeated each frame of the slide, so leftover scroll velocity does not pull against it.
  sr->StopMovement();
  const float dt = gameObject()->engine().time().unscaledDeltaTime;
  const float pos = sr->horizontalNormalizedPosition();
  const float target = PagePosition(targetPage_);
  // Covers a fixed share of the remaining way per unit of time, independent of frame rate:
  // snapSpeed 10 and dt 0.1 cover about 63 percent.
  float next = pos + (target - pos) * (1 - std::exp(-snapSpeed * dt));
  // The easing alone would only approach the page, so the last bit is taken in one step and the
  // slide ends.
  if (std::fabs(target - next) < 0.0005f) {
    next = target;
    snapping_ = false;
  }
  sr->SetHorizontalNormalizedPosition(next);
}

}  // namespace ui
