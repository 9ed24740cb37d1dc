#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/FieldTable.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/UiMath.h"

namespace ui {

class RectTransform;

enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

// A content rectangle dragged inside a viewport, held to its bounds
// (elastically or firmly) and gliding on after a fling. The normalised
// position is 0 at the content's left or bottom and 1 at its right or top.
class ScrollRect : public engine::Behaviour,
                   public engine::Reflectable,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
  ENGINE_REFLECT(ScrollRect)
  engine::Ref<RectTransform> content;
  engine::Ref<RectTransform> viewport;  // none: the scroll rect's own
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  engine::Event<Vec2> onValueChanged;

  Vec2 normalizedPosition();
  void SetNormalizedPosition(Vec2 position);
  float horizontalNormalizedPosition();
  void SetHorizontalNormalizedPosition(float v);
  float verticalNormalizedPosition();
  void SetVerticalNormalizedPosition(float v);
  Vec2 velocity() const { return velocity_; }
  void SetVelocity(Vec2 v) { velocity_ = v; }
  bool dragging() const { return dragging_; }
  void StopMovement() { velocity_ = {}; }
  // Moves the content, at once, the least that shows `target` whole (or
  // its start, when it is larger than the viewport).
  void ScrollTo(RectTransform* target);
  // How many times it measured its content and view: when either may have
  // changed, not each frame.
  uint64_t boundsUpdates() const { return boundsUpdates_; }

  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  // By-name reads: the positions are computed from the current bounds.
  Vec2 normalizedPositionValue() const { return const_cast<ScrollRect*>(this)->normalizedPosition(); }
  float horizontalValue() const { return const_cast<ScrollRect*>(this)->horizontalNormalizedPosition(); }
  float verticalValue() const { return const_cast<ScrollRect*>(this)->verticalNormalizedPosition(); }
  RectTransform* viewRect() const;
  void UpdateBounds();
  bool BoundsHold(const RectTransform& view, const RectTransform& content) const;
  Vec2 CalculateOffset(Vec2 delta) const;
  void SetContentAnchoredPosition(Vec2 position);
  void SetNormalized(float value, int axis);
  float Normalized(int axis);

  Rect viewBounds_, contentBounds_;
  Rect prevViewBounds_, prevContentBounds_;
  Vec2 prevPosition_;
  Vec2 velocity_;
  Vec2 pointerStart_, contentStart_;
  bool dragging_ = false;
  bool hasPrev_ = false;
  // What the bounds were measured from.
  const RectTransform* measuredView_ = nullptr;
  const RectTransform* measuredContent_ = nullptr;
  uint64_t measuredAt_ = 0;
  bool measured_ = false;
  uint64_t boundsUpdates_ = 0;
};

// Pages for a horizontal scroll view: the content's active children are
// the pages; a drag snaps to the nearest page, a quick flick turns one page.
// Put it beside the ScrollRect.
class ScrollSnap final : public engine::Behaviour,
                         public engine::Reflectable,
                         public IBeginDragHandler,
                         public IEndDragHandler {
  ENGINE_REFLECT(ScrollSnap)
  int32_t startingPage = 0;
  float snapSpeed = 10;      // the share of the remaining way covered per second, roughly
  float flickDistance = 50;  // pixels; a shorter drag snaps to the nearest page
  engine::Event<int32_t> onPageChanged;

  int32_t currentPage() const { return currentPage_; }
  int32_t pageCount() const;
  // Scrolls to the page, or jumps there at once.
  void GoToPage(int32_t page);
  void JumpToPage(int32_t page);

  void OnBeginDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  ScrollRect* scroll() const;
  bool Swipeable() const;
  float PagePosition(int32_t page) const;
  int32_t NearestPage();
  void SetPage(int32_t page);

  int32_t currentPage_ = 0;
  int32_t targetPage_ = 0;
  bool snapping_ = false;
  bool positioned_ = false;  // a page was asked for
};

}  // namespace ui
