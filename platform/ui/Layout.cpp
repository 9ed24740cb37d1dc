/*
 * Sizes and places rectangles by letting wanted sizes rise from children to parents and given
 * sizes come back down. A group combines the min, preferred and flexible sizes of its children,
 * then divides its own rectangle among them; a fitter sizes its own rectangle from the same
 * numbers. The rebuilder at the end drives both and finishes the widths before it asks for
 * heights, since a height may depend on a width. A group's horizontal calculation also gathers
 * children_, which its later steps read, so it has to run first. Axis 0 is horizontal and axis 1
 * vertical throughout.
 */
#include "platform/ui/Layout.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace ui {

namespace {

const engine::EnumInfo& CornerNames() {
  static const engine::EnumInfo info{"Corner",
                                     {{"UpperLeft", 0}, {"UpperRight", 1}, {"LowerLeft", 2}, {"LowerRight", 3}}};
  return info;
}
const engine::EnumInfo& StartAxisNames() {
  static const engine::EnumInfo info{"StartAxis", {{"Horizontal", 0}, {"Vertical", 1}}};
  return info;
}
const engine::EnumInfo& ConstraintNames() {
  static const engine::EnumInfo info{"Constraint", {{"Flexible", 0}, {"FixedColumnCount", 1}, {"FixedRowCount", 2}}};
  return info;
}
const engine::EnumInfo& FitModeNames() {
  static const engine::EnumInfo info{"FitMode", {{"Unconstrained", 0}, {"MinSize", 1}, {"PreferredSize", 2}}};
  return info;
}

// Clamps like the layout rules expect when min exceeds max: min wins.
float ClampTo(float v, float min, float max) {
  // Testing min first decides the conflict: ClampTo(5, 10, 8) gives 10. With such bounds
  // std::clamp would be undefined.
  if (v < min) return min;
  if (v > max) return max;
  return v;
}

// Picks one value from the live elements on a rectangle: the highest priority wins, and the larger
// value wins among equals. With 50 at priority 0 and 30 and 40 at priority 1 the result is 40. The
// fallback stands when no element gives a value.
template <class F>
float LayoutProperty(const RectTransform& rect, F&& property, float fallback) {
  float value = fallback;
  int maxPriority = INT_MIN;
  for (const auto& part : rect.parts().elements) {
    if (!RectTransform::live(part.component, part.behaviour)) continue;
    const ILayoutElement* e = part.element;
    const int priority = e->layoutPriority();
    if (priority < maxPriority) continue;
    const float v = property(*e);
    // A negative value means no opinion. It is skipped before maxPriority rises, so an element of
    // high priority that leaves this property unset does not hide the lower ones.
    if (v < 0) continue;
    if (priority > maxPriority) {
      value = v;
      maxPriority = priority;
    } else if (v > value) {
      value = v;
    }
  }
  return value;
}

// A disabled LayoutElement does not count, so its child takes part in the layout again.
bool IgnoresLayout(const RectTransform& rt) {
  const LayoutElement* e = rt.parts().layoutElement;
  return e && e->isActiveAndEnabled() && e->ignoreLayout();
}

}  // namespace

// Each entry goes through a setter, so a value written through the table takes the same path as
// one set from code.
const engine::FieldTable<LayoutElement>& LayoutElement::Fields() {
  static const engine::FieldTable<LayoutElement> table =
      engine::FieldTable<LayoutElement>()
          .Property("ignoreLayout", &LayoutElement::ignoreLayout, &LayoutElement::SetIgnoreLayout)
          .Property("minWidth", &LayoutElement::minWidth, &LayoutElement::SetMinWidth)
          .Property("minHeight", &LayoutElement::minHeight, &LayoutElement::SetMinHeight)
          .Property("preferredWidth", &LayoutElement::preferredWidth, &LayoutElement::SetPreferredWidth)
          .Property("preferredHeight", &LayoutElement::preferredHeight, &LayoutElement::SetPreferredHeight)
          .Property("flexibleWidth", &LayoutElement::flexibleWidth, &LayoutElement::SetFlexibleWidth)
          .Property("flexibleHeight", &LayoutElement::flexibleHeight, &LayoutElement::SetFlexibleHeight)
          .Property("layoutPriority", &LayoutElement::layoutPriority, &LayoutElement::SetLayoutPriority);
  return table;
}

namespace LayoutUtility {

float GetMinSize(const RectTransform& rect, int axis) {
  return axis == 0 ? LayoutProperty(
                         rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0)
                   : LayoutProperty(
                         rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0);
}

float GetPreferredSize(const RectTransform& rect, int axis) {
  const float preferred = axis == 0 ? LayoutProperty(
                                          rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0)
                                    : LayoutProperty(
                                          rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0);
  // The preferred size is never below the minimum: min 80 with preferred 50 gives 80.
  return std::max(GetMinSize(rect, axis), preferred);
}

float GetFlexibleSize(const RectTransform& rect, int axis) {
  return axis == 0 ? LayoutProperty(
                         rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0)
                   : LayoutProperty(
                         rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

}  // namespace LayoutUtility

const engine::FieldTable<LayoutGroup>& LayoutGroup::Fields() {
  static const engine::FieldTable<LayoutGroup> table =
      engine::FieldTable<LayoutGroup>()
          .Property("padding", &LayoutGroup::padding, &LayoutGroup::SetPadding)
          .Property("childAlignment", &LayoutGroup::childAlignment, &LayoutGroup::SetChildAlignment,
                    &TextAnchorNames());
  return table;
}

RectTransform* LayoutGroup::rectTransform() const { return RectTransform::Of(*gameObject()); }

// Rebuilds the list of children that the group arranges, leaving out inactive ones, those without
// a rectangle and those that ignore layout. The vertical calculation and both placing steps use
// this list as it stands, so children added or removed later appear only after the next horizontal
// calculation.
void LayoutGroup::CalculateLayoutInputHorizontal() {
  children_.clear();
  engine::GameObject* o = gameObject();
  for (size_t i = 0; i < o->childCount(); ++i) {
    engine::GameObject* child = o->GetChild(i);
    if (!child->activeInHierarchy()) continue;
    if (auto* rt = RectTransform::Of(*child); rt && !IgnoresLayout(*rt)) children_.push_back(rt);
  }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
  total_[axis] = {min, preferred, flexible};
}

// Anchors are numbered row by row, three to a row, from the top left. Anchor 5 gives 5 % 3 = 2, so
// 1.0 (right) across, and 5 / 3 = 1, so 0.5 (middle) down; the integer division is needed for the
// row.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  const int a = static_cast<int>(childAlignment_);
  return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// Gives the distance from the left or top edge at which the content begins. In a width of 200 with
// 10 of padding on each side, content of 100 leaves a surplus of 80, so centred it starts at 10 +
// 40 = 50. When the content is too large the surplus is negative, and centred content overflows
// both sides alike.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  const float required = requiredSpaceWithoutPadding + paddingOnAxis(axis);
  const RectTransform* rt = rectTransform();
  const float available = rt ? Axis(rt->rect().size(), axis) : 0;
  const float surplus = available - required;
  return (axis == 0 ? padding_.x : padding_.z) + surplus * GetAlignmentOnAxis(axis);
}

// Places a child that keeps its own size. Both anchors go to the parent's top left corner, so
// sizeDelta is the child's plain size and the position is measured from that corner to the pivot.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float scaleFactor) const {
  child.SetAnchorMin({0, 1});
  child.SetAnchorMax({0, 1});
  Vec2 p = child.anchoredPosition();
  const float size = Axis(child.sizeDelta(), axis), pivot = Axis(child.pivot(), axis);
  // Positions point up while pos counts down from the top, hence the negated vertical case: pos
  // 10, size 40 and pivot 0.5 give -10 - 20 = -30. The scale stretches only the distance from the
  // edge to the pivot.
  SetAxis(p, axis, axis == 0 ? pos + size * pivot * scaleFactor : -pos - size * (1 - pivot) * scaleFactor);
  child.SetAnchoredPosition(p);
}

// Does the same for a child whose size the group controls. Only the given axis of the size and
// position is written, because the other axis belongs to another step.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size, float scaleFactor) const {
  child.SetAnchorMin({0, 1});
  child.SetAnchorMax({0, 1});
  Vec2 delta = child.sizeDelta();
  // The size is stored unscaled, as the child's own scale applies on top. At scale 2, a size of 40
  // at pos 10 with pivot 0.5 puts the pivot at 10 + 40 = 50 across.
  SetAxis(delta, axis, size);
  child.SetSizeDelta(delta);
  Vec2 p = child.anchoredPosition();
  const float pivot = Axis(child.pivot(), axis);
  SetAxis(p, axis, axis == 0 ? pos + size * pivot * scaleFactor : -pos - size * (1 - pivot) * scaleFactor);
  child.SetAnchoredPosition(p);
}

const engine::FieldTable<HorizontalOrVerticalLayoutGroup>& HorizontalOrVerticalLayoutGroup::Fields() {
  using T = HorizontalOrVerticalLayoutGroup;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(LayoutGroup::Fields())
          .Property("spacing", &T::spacing, &T::SetSpacing)
          .Property("childForceExpandWidth", &T::childForceExpandWidth, &T::SetChildForceExpandWidth)
          .Property("childForceExpandHeight", &T::childForceExpandHeight, &T::SetChildForceExpandHeight)
          .Property("childControlWidth", &T::childControlWidth, &T::SetChildControlWidth)
          .Property("childControlHeight", &T::childControlHeight, &T::SetChildControlHeight)
          .Property("childScaleWidth", &T::childScaleWidth, &T::SetChildScaleWidth)
          .Property("childScaleHeight", &T::childScaleHeight, &T::SetChildScaleHeight)
          .Property("reverseArrangement", &T::reverseArrangement, &T::SetReverseArrangement);
  return table;
}

// Gives the three sizes of one child. Calculation and placing both call it with the same flags, so
// the totals match what is later handed out.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
  if (!controlSize) {
    // A child the group does not control offers its present size as both min and preferred, so it
    // is never counted as able to shrink.
    min = Axis(child.sizeDelta(), axis);
    preferred = min;
    flexible = 0;
  } else {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  // Raises the share to at least 1 and leaves larger ones alone: a child with flexible 3 still
  // gets three times the share of one that had 0.
  if (forceExpand) flexible = std::max(flexible, 1.0f);
}

// Works out what the group asks of its own parent on one axis. Along its direction the children
// add up; across it the largest one decides.
void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  const float combinedPadding = paddingOnAxis(axis);
  const bool controlSize = axis == 0 ? childControlWidth_ : childControlHeight_;
  const bool useScale = axis == 0 ? childScaleWidth_ : childScaleHeight_;
  const bool forceExpand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
  float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
  // True when the axis runs across the group's direction, such as heights in a horizontal group or
  // widths in a vertical one.
  const bool alongOtherAxis = isVertical ^ (axis == 1);
  for (RectTransform* child : children_) {
    float min = 0, preferred = 0, flexible = 0;
    GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
    if (useScale) {
      const float s = axis == 0 ? child->gameObject()->localScale().x : child->gameObject()->localScale().y;
      min *= s, preferred *= s, flexible *= s;
    }
    if (alongOtherAxis) {
      // The padding is added to each child before the comparison, since the running total already
      // contains it.
      totalMin = std::max(min + combinedPadding, totalMin);
      totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing_;
      totalPreferred += preferred + spacing_;
      totalFlexible += flexible;
    }
  }
  // The loop added a gap after each child, which is one too many: three children of 50 with
  // spacing 10 come to 180, then 170. An empty group has no gap to take back.
  if (!alongOtherAxis && !children_.empty()) {
    totalMin -= spacing_;
    totalPreferred -= spacing_;
  }
  // Placing interpolates between these two totals, so preferred must not lie below min.
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

// Divides the group's present rectangle among its children on one axis. It relies on the totals
// from CalcAlongAxis for the same axis, and on the parent having already sized this group.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  const float size = Axis(rt->rect().size(), axis);
  const bool controlSize = axis == 0 ? childControlWidth_ : childControlHeight_;
  const bool useScale = axis == 0 ? childScaleWidth_ : childScaleHeight_;
  const bool forceExpand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
  const float alignment = GetAlignmentOnAxis(axis);
  const bool alongOtherAxis = isVertical ^ (axis == 1);
  const int count = static_cast<int>(children_.size());
  // Reversing changes only the order of the walk: of three children, step 0 takes children_[2].
  // The list itself stays in hierarchy order.
  auto at = [&](int k) { return children_[static_cast<size_t>(reverseArrangement_ ? count - 1 - k : k)]; };
  auto scaleOf = [&](const RectTransform& child) {
    if (!useScale) return 1.0f;
    return axis == 0 ? child.gameObject()->localScale().x : child.gameObject()->localScale().y;
  };
  const float totalMin = axis == 0 ? minWidth() : minHeight();
  const float totalPreferred = axis == 0 ? preferredWidth() : preferredHeight();
  const float totalFlexible = axis == 0 ? flexibleWidth() : flexibleHeight();
  if (alongOtherAxis) {
    const float inner = size - paddingOnAxis(axis);
    for (int k = 0; k < count; ++k) {
      RectTransform& child = *at(k);
      float min = 0, preferred = 0, flexible = 0;
      GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
      const float s = scaleOf(child);
      // Across the direction each child is sized alone. With 100 inside the padding, a child of
      // min 20 and preferred 60 gets 60, and a flexible one gets the full 100. A min of 120 is
      // kept even though it overflows.
      const float required = ClampTo(inner, min, flexible > 0 ? size : preferred);
      const float start = GetStartOffset(axis, required * s);
      if (controlSize) {
        SetChildAlongAxis(child, axis, start, required, s);
      } else {
        // The child keeps its size and is aligned within the space worked out for it: 60 wide in
        // 100, centred, moves it by 20.
        const float offsetInCell = (required - Axis(child.sizeDelta(), axis)) * alignment;
        SetChildAlongAxis(child, axis, start + offsetInCell, s);
      }
    }
    return;
  }
  float pos = axis == 0 ? padding_.x : padding_.z;
  float flexibleMultiplier = 0;
  // Space beyond the preferred total goes to the flexible children, or, if there are none, the
  // whole row is aligned as a block. With size 300, preferred 200 and a flexible total of 2, the
  // multiplier is 50, so a child with flexible 1 grows by 50.
  const float surplus = size - totalPreferred;
  if (surplus > 0) {
    if (totalFlexible == 0)
      pos = GetStartOffset(axis, totalPreferred - paddingOnAxis(axis));
    else if (totalFlexible > 0)
      flexibleMultiplier = surplus / totalFlexible;
  }
  float minMaxLerp = 0;
  // Tells how far the children grow from min towards preferred. Size 150 between totals of 100 and
  // 200 gives 0.5, so a child of min 40 and preferred 80 gets 60. Below the min total it is 0 and
  // the children overflow. The test for equal totals avoids dividing by zero.
  if (totalMin != totalPreferred) minMaxLerp = std::clamp((size - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f);
  for (int k = 0; k < count; ++k) {
    RectTransform& child = *at(k);
    float min = 0, preferred = 0, flexible = 0;
    GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
    const float s = scaleOf(child);
    float childSize = min + (preferred - min) * minMaxLerp;
    childSize += flexible * flexibleMultiplier;
    if (controlSize) {
      SetChildAlongAxis(child, axis, pos, childSize, s);
    } else {
      const float offsetInCell = (childSize - Axis(child.sizeDelta(), axis)) * alignment;
      SetChildAlongAxis(child, axis, pos + offsetInCell, s);
    }
    // Advances by the size as seen on screen, so a scaled child does not overlap the next one.
    pos += childSize * s + spacing_;
  }
}

const engine::FieldTable<HorizontalLayoutGroup>& HorizontalLayoutGroup::Fields() {
  static const engine::FieldTable<HorizontalLayoutGroup> table =
      engine::FieldTable<HorizontalLayoutGroup>().Inherit(HorizontalOrVerticalLayoutGroup::Fields());
  return table;
}

// The base call comes first because it fills the child list that the calculation walks.
void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, false); }

const engine::FieldTable<VerticalLayoutGroup>& VerticalLayoutGroup::Fields() {
  static const engine::FieldTable<VerticalLayoutGroup> table =
      engine::FieldTable<VerticalLayoutGroup>().Inherit(HorizontalOrVerticalLayoutGroup::Fields());
  return table;
}

// Gathers the children before measuring them. Widths lie across a vertical group, so the widest
// child decides the total.
void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

const engine::FieldTable<GridLayoutGroup>& GridLayoutGroup::Fields() {
  using T = GridLayoutGroup;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(LayoutGroup::Fields())
          .Property("startCorner", &T::startCorner, &T::SetStartCorner, &CornerNames())
          .Property("startAxis", &T::startAxis, &T::SetStartAxis, &StartAxisNames())
          .Property("cellSize", &T::cellSize, &T::SetCellSize)
          .Property("spacing", &T::spacing, &T::SetSpacing)
          .Property("constraint", &T::constraint, &T::SetConstraint, &ConstraintNames())
          .Property("constraintCount", &T::constraintCount, &T::SetConstraintCount);
  return table;
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  const int count = static_cast<int>(children_.size());
  const int n = std::max(1, constraintCount_);
  int minColumns = 0, preferredColumns = 0;
  if (constraint_ == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = n;
  } else if (constraint_ == Constraint::FixedRowCount) {
    // Rounds up to whole columns: 7 children in 3 rows need 3. The small subtraction keeps a
    // quotient that rounding pushed just above a whole number from adding a column.
    minColumns = preferredColumns =
        static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(n) - 0.001f));
  } else {
    // A free grid can shrink to one column and would like to be about square: 10 children have a
    // root of 3.16 and ask for 4 columns.
    minColumns = 1;
    preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  }
  // Each column is counted with a gap and the last gap is taken off: 3 columns of 100 with spacing
  // 10 make 330 - 10 = 320, plus padding. The flexible size of -1 means none is given, so
  // LayoutProperty passes over it.
  SetLayoutInputForAxis(
      paddingOnAxis(0) + (cellSize_.x + spacing_.x) * static_cast<float>(minColumns) - spacing_.x,
      paddingOnAxis(0) + (cellSize_.x + spacing_.x) * static_cast<float>(preferredColumns) - spacing_.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  const int count = static_cast<int>(children_.size());
  const int n = std::max(1, constraintCount_);
  int minRows = 0;
  if (constraint_ == Constraint::FixedColumnCount) {
    minRows = static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(n) - 0.001f));
  } else if (constraint_ == Constraint::FixedRowCount) {
    minRows = n;
  } else {
    // The width is final by now, because the horizontal placing runs before this step, so the row
    // count follows the columns that really fit.
    const RectTransform* rt = rectTransform();
    const float width = rt ? rt->rect().width : 0;
    // One gap is added to the width because n cells have only n - 1 gaps: 320 without padding,
    // with cells of 100 and spacing 10, gives 330 / 110 = 3 columns. The 0.001 keeps an exact fit
    // from losing a column to rounding, and at least one column is assumed however narrow the
    // grid.
    const int cellCountX = std::max(
        1, static_cast<int>(std::floor((width - paddingOnAxis(0) + spacing_.x + 0.001f) / (cellSize_.x + spacing_.x))));
    minRows = static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(cellCountX)));
  }
  const float minSpace = paddingOnAxis(1) + (cellSize_.y + spacing_.y) * static_cast<float>(minRows) - spacing_.y;
  // Min and preferred are the same, as the rows of a grid do not shrink.
  SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }
void GridLayoutGroup::SetLayoutVertical() { SetCellsAlongAxis(1); }

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  const int count = static_cast<int>(children_.size());
  // Filling column by column depends on how many rows fit the height, which is not settled until
  // the vertical step, so no position can be given yet.
  if (axis == 0) {
    // Sizes only; positions wait for the vertical pass.
    for (RectTransform* child : children_) {
      child->SetAnchorMin({0, 1});
      child->SetAnchorMax({0, 1});
      child->SetSizeDelta(cellSize_);
    }
    return;
  }
  const RectTransform* rt = rectTransform();
  // Without children the clamps below would get an upper bound of 0 under a lower bound of 1,
  // which std::clamp does not allow.
  if (!rt || count == 0) return;
  const float width = rt->rect().width, height = rt->rect().height;
  const int n = std::max(1, constraintCount_);
  int cellCountX = 1, cellCountY = 1;
  if (constraint_ == Constraint::FixedColumnCount) {
    cellCountX = n;
    // Whole rows plus one for a remainder: 7 children in 3 columns give 2 + 1 = 3 rows.
    if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
  } else if (constraint_ == Constraint::FixedRowCount) {
    cellCountY = n;
    if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
  } else {
    // Cells that take no room fit without limit, and this case also avoids a division by zero. The
    // clamps below bring the count down to the children there are.
    cellCountX = cellSize_.x + spacing_.x <= 0
                     ? INT_MAX
                     : std::max(1, static_cast<int>(std::floor((width - paddingOnAxis(0) + spacing_.x + 0.001f) /
                                                               (cellSize_.x + spacing_.x))));
    cellCountY = cellSize_.y + spacing_.y <= 0
                     ? INT_MAX
                     : std::max(1, static_cast<int>(std::floor((height - paddingOnAxis(1) + spacing_.y + 0.001f) /
                                                               (cellSize_.y + spacing_.y))));
  }
  // The corner's number splits into a side and an edge: odd values start at the right, and 2 and 3
  // start at the bottom.
  const int cornerX = static_cast<int>(startCorner_) % 2, cornerY = static_cast<int>(startCorner_) / 2;
  int cellsPerMainAxis = 0, actualX = 0, actualY = 0;
  if (startAxis_ == StartAxis::Horizontal) {
    cellsPerMainAxis = cellCountX;
    // Trims the grid to the cells in use, so that alignment moves the real block: 2 children with
    // room for 5 columns count as 2 columns. The other direction is limited to the lines those
    // children fill.
    actualX = std::clamp(cellCountX, 1, count);
    actualY = std::clamp(cellCountY, 1,
                         static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(cellsPerMainAxis))));
  } else {
    cellsPerMainAxis = cellCountY;
    actualY = std::clamp(cellCountY, 1, count);
    actualX = std::clamp(cellCountX, 1,
                         static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(cellsPerMainAxis))));
  }
  const Vec2 required{static_cast<float>(actualX) * cellSize_.x + static_cast<float>(actualX - 1) * spacing_.x,
                      static_cast<float>(actualY) * cellSize_.y + static_cast<float>(actualY - 1) * spacing_.y};
  const Vec2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
  for (int i = 0; i < count; ++i) {
    int posX = 0, posY = 0;
    // The remainder walks along a line and the quotient picks the line: with 3 to a row, child 4
    // lands in column 1 of row 1.
    if (startAxis_ == StartAxis::Horizontal) {
      posX = i % cellsPerMainAxis;
      posY = i / cellsPerMainAxis;
    } else {
      posX = i / cellsPerMainAxis;
      posY = i % cellsPerMainAxis;
    }
    // Mirrors within the used block, not the whole grid: with 3 used columns, column 0 becomes 2.
    // An incomplete last line therefore lies against the starting corner's side.
    if (cornerX == 1) posX = actualX - 1 - posX;
    if (cornerY == 1) posY = actualY - 1 - posY;
    RectTransform& child = *children_[static_cast<size_t>(i)];
    // Sets the cell size again with each position, at scale 1, so a child's own scale does not
    // change the grid's steps.
    SetChildAlongAxis(child, 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(posX), cellSize_.x, 1);
    SetChildAlongAxis(child, 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(posY), cellSize_.y, 1);
  }
}

const engine::FieldTable<ContentSizeFitter>& ContentSizeFitter::Fields() {
  static const engine::FieldTable<ContentSizeFitter> table =
      engine::FieldTable<ContentSizeFitter>()
          .Property("horizontalFit", &ContentSizeFitter::horizontalFit, &ContentSizeFitter::SetHorizontalFit,
                    &FitModeNames())
          .Property("verticalFit", &ContentSizeFitter::verticalFit, &ContentSizeFitter::SetVerticalFit,
                    &FitModeNames());
  return table;
}

// Sizes the fitter's own rectangle from the elements on the same object, such as a text or a
// group, so their inputs for this axis must already be calculated. An unconstrained axis is left
// untouched.
void ContentSizeFitter::Fit(int axis) {
  const FitMode mode = axis == 0 ? horizontalFit_ : verticalFit_;
  if (mode == FitMode::Unconstrained) return;
  RectTransform* rt = RectTransform::Of(*gameObject());
  if (!rt) return;
  const float size =
      mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis) : LayoutUtility::GetPreferredSize(*rt, axis);
  rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

void ContentSizeFitter::SetLayoutHorizontal() { Fit(0); }
void ContentSizeFitter::SetLayoutVertical() { Fit(1); }

namespace LayoutRebuilder {

namespace {

// Lists a subtree with parents before their children, an order on which the steps below depend. An
// object without a rectangle is not listed but its children are, while an inactive one cuts off
// everything below it.
void Collect(engine::GameObject& o, std::vector<RectTransform*>& out) {
  if (!o.activeInHierarchy()) return;
  if (RectTransform* rt = RectTransform::Of(o)) out.push_back(rt);
  for (size_t i = 0; i < o.childCount(); ++i) Collect(*o.GetChild(i), out);
}

// Each element's inputs after its children's.
template <class F>
void Inputs(const std::vector<RectTransform*>& order, F&& f) {
  // Parents come first in the list, so walking it backwards reaches the children before the parent
  // that sums them up.
  for (auto it = order.rbegin(); it != order.rend(); ++it)
    for (const auto& part : (*it)->parts().elements)
      if (RectTransform::live(part.component, part.behaviour)) f(*part.element);
}

// The elements to lay out again, and the tops of the subtrees left as they are.
void CollectChanged(engine::GameObject& o, std::vector<RectTransform*>& out, std::vector<RectTransform*>& kept) {
  if (!o.activeInHierarchy()) return;
  RectTransform* rt = RectTransform::Of(o);
  // An unchanged object whose rectangle equals the one last recorded is set aside with all its
  // descendants, which are not looked at. Its root is remembered because a parent may still resize
  // it during the pass.
  if (rt && !o.changed() && rt->laidOut == rt->rect()) {
    kept.push_back(rt);
    return;
  }
  if (rt) out.push_back(rt);
  for (size_t i = 0; i < o.childCount(); ++i) CollectChanged(*o.GetChild(i), out, kept);
}

// One layout pass: each controller before its children's, self controllers
// first. True when an element sized by a controller of its own (a fitter)
// changed size: its parent took its inputs from the old size.
bool Pass(const std::vector<RectTransform*>& order) {
  bool resized = false;
  const auto place = [&](bool horizontal) {
    for (RectTransform* rt : order)
      for (const auto& part : rt->parts().controllers) {
        if (!RectTransform::live(part.component, part.behaviour)) continue;
        const bool self = part.controller->controlsSelf();
        // The old size is needed only for a controller that sizes itself; a group resizes its
        // children, which come later in the list anyway.
        const Vec2 was = self ? rt->rect().size() : Vec2{};
        if (horizontal)
          part.controller->SetLayoutHorizontal();
        else
          part.controller->SetLayoutVertical();
        if (self && rt->rect().size() != was) resized = true;
      }
  };
  // The order of these four steps matters: widths are placed before heights are calculated, so an
  // element whose height depends on its width measures with the new one.
  Inputs(order, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
  place(true);
  Inputs(order, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
  place(false);
  return resized;
}

// Passes again while a fitter resized its element, so that the groups above
// it place it at its new size in the same frame; each pass settles at least
// one more level of nested fitters, and the cap stops a layout that never
// settles.
void Run(const std::vector<RectTransform*>& order) {
  constexpr int kMaxPasses = 8;
  // The work happens in the condition, so the body is empty. Pass is called at least once and at
  // most eight times.
  for (int pass = 1; Pass(order) && pass < kMaxPasses; ++pass) {
  }
}

// Leaves on each element the rectangle that CollectChanged compares with next time.
void Record(const std::vector<RectTransform*>& order) {
  for (RectTransform* rt : order) rt->laidOut = rt->rect();
}

// A list of elements whose room is kept between layouts, one per layout in
// progress (a controller may lay out another subtree inside a pass), so a
// layout of what is already known allocates nothing.
class Room {
 public:
  Room() {
    auto& lists = Lists();
    // Depth counts the lists in use, so a nested layout takes the next one. The lists sit behind
    // pointers, so growing the outer vector does not move a list that an outer layout still refers
    // to.
    if (Depth() == lists.size()) lists.push_back(std::make_unique<std::vector<RectTransform*>>());
    list_ = lists[Depth()++].get();
    list_->clear();
  }
  ~Room() {
    list_->clear();
    // Hands back the list taken last, so rooms must end in the reverse order of their making, as
    // local variables do.
    --Depth();
  }
  Room(const Room&) = delete;
  Room& operator=(const Room&) = delete;
  std::vector<RectTransform*>& list() { return *list_; }

 private:
  static std::vector<std::unique_ptr<std::vector<RectTransform*>>>& Lists() {
    // Each thread has its own lists and depth, so layouts on different threads do not share them.
    static thread_local std::vector<std::unique_ptr<std::vector<RectTransform*>>> lists;
    return lists;
  }
  static size_t& Depth() {
    static thread_local size_t depth = 0;
    return depth;
  }
  std::vector<RectTransform*>* list_;
};

}  // namespace

// Lays out the whole active subtree, changed or not. It does not record the rectangles, so a later
// RebuildChangedLayout still compares with the earlier record.
void ForceRebuildLayoutImmediate(RectTransform& root) {
  Room room;
  std::vector<RectTransform*>& order = room.list();
  Collect(*root.gameObject(), order);
  Run(order);
}

void RebuildChangedLayout(RectTransform& root) {
  Room orderRoom, keptRoom;
  std::vector<RectTransform*>& order = orderRoom.list();
  std::vector<RectTransform*>& kept = keptRoom.list();
  CollectChanged(*root.gameObject(), order, kept);
  Run(order);
  // A subtree left as it was that the pass resized (a group placing a sibling
  // of a text that changed) is laid out again with what was: its elements
  // follow their parent's rectangle, and their inputs reach the groups above
  // in the next pass. Only those subtrees join, not the whole canvas.
  for (bool grew = true; grew;) {
    grew = false;
    for (RectTransform*& rt : kept) {
      // A null entry has already joined the list. Each further round takes at least one entry out,
      // so the loop ends.
      if (!rt || rt->laidOut == rt->rect()) continue;
      // The ancestors of this subtree are already in the list, so appending it keeps parents
      // before their children.
      Collect(*rt->gameObject(), order);
      rt = nullptr;
      grew = true;
    }
    // Runs the whole list and not just the new part, because the sizes from the joined elements
    // may move what was placed before.
    if (grew) Run(order);
  }
  // Recorded once everything has settled. Subtrees that never joined still match their old record
  // and need no new one.
  Record(order);
}

}  // namespace LayoutRebuilder

}  // namespace ui
