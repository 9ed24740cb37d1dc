#include "platform/ui/Layout.h"

#include <algorithm>
#include <climits>
#include <cmath>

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
  if (v < min) return min;
  if (v > max) return max;
  return v;
}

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

bool IgnoresLayout(const RectTransform& rt) {
  const LayoutElement* e = rt.parts().layoutElement;
  return e && e->isActiveAndEnabled() && e->ignoreLayout;
}

}  // namespace

const engine::FieldTable<LayoutElement>& LayoutElement::Fields() {
  static const engine::FieldTable<LayoutElement> table =
      engine::FieldTable<LayoutElement>()
          .Field("ignoreLayout", &LayoutElement::ignoreLayout)
          .Field("minWidth", &LayoutElement::minWidthValue)
          .Field("minHeight", &LayoutElement::minHeightValue)
          .Field("preferredWidth", &LayoutElement::preferredWidthValue)
          .Field("preferredHeight", &LayoutElement::preferredHeightValue)
          .Field("flexibleWidth", &LayoutElement::flexibleWidthValue)
          .Field("flexibleHeight", &LayoutElement::flexibleHeightValue)
          .Field("layoutPriority", &LayoutElement::priority);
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
          .Field("padding", &LayoutGroup::padding)
          .Field("childAlignment", &LayoutGroup::childAlignment, &TextAnchorNames());
  return table;
}

RectTransform* LayoutGroup::rectTransform() const { return RectTransform::Of(*gameObject()); }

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

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  const int a = static_cast<int>(childAlignment);
  return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  const float required = requiredSpaceWithoutPadding + paddingOnAxis(axis);
  const RectTransform* rt = rectTransform();
  const float available = rt ? Axis(rt->rect().size(), axis) : 0;
  const float surplus = available - required;
  return (axis == 0 ? padding.x : padding.z) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float scaleFactor) const {
  child.SetAnchorMin({0, 1});
  child.SetAnchorMax({0, 1});
  Vec2 p = child.anchoredPosition();
  const float size = Axis(child.sizeDelta(), axis), pivot = Axis(child.pivot(), axis);
  SetAxis(p, axis, axis == 0 ? pos + size * pivot * scaleFactor : -pos - size * (1 - pivot) * scaleFactor);
  child.SetAnchoredPosition(p);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size, float scaleFactor) const {
  child.SetAnchorMin({0, 1});
  child.SetAnchorMax({0, 1});
  Vec2 delta = child.sizeDelta();
  SetAxis(delta, axis, size);
  child.SetSizeDelta(delta);
  Vec2 p = child.anchoredPosition();
  const float pivot = Axis(child.pivot(), axis);
  SetAxis(p, axis, axis == 0 ? pos + size * pivot * scaleFactor : -pos - size * (1 - pivot) * scaleFactor);
  child.SetAnchoredPosition(p);
}

const engine::FieldTable<HorizontalOrVerticalLayoutGroup>& HorizontalOrVerticalLayoutGroup::Fields() {
  using T = HorizontalOrVerticalLayoutGroup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(LayoutGroup::Fields())
                                                 .Field("spacing", &T::spacing)
                                                 .Field("childForceExpandWidth", &T::childForceExpandWidth)
                                                 .Field("childForceExpandHeight", &T::childForceExpandHeight)
                                                 .Field("childControlWidth", &T::childControlWidth)
                                                 .Field("childControlHeight", &T::childControlHeight)
                                                 .Field("childScaleWidth", &T::childScaleWidth)
                                                 .Field("childScaleHeight", &T::childScaleHeight)
                                                 .Field("reverseArrangement", &T::reverseArrangement);
  return table;
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
  if (!controlSize) {
    min = Axis(child.sizeDelta(), axis);
    preferred = min;
    flexible = 0;
  } else {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  const float combinedPadding = paddingOnAxis(axis);
  const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  const bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
  const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
  const bool alongOtherAxis = isVertical ^ (axis == 1);
  for (RectTransform* child : children_) {
    float min = 0, preferred = 0, flexible = 0;
    GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
    if (useScale) {
      const float s = axis == 0 ? child->gameObject()->localScale().x : child->gameObject()->localScale().y;
      min *= s, preferred *= s, flexible *= s;
    }
    if (alongOtherAxis) {
      totalMin = std::max(min + combinedPadding, totalMin);
      totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing;
      totalPreferred += preferred + spacing;
      totalFlexible += flexible;
    }
  }
  if (!alongOtherAxis && !children_.empty()) {
    totalMin -= spacing;
    totalPreferred -= spacing;
  }
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  const float size = Axis(rt->rect().size(), axis);
  const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  const bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
  const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  const float alignment = GetAlignmentOnAxis(axis);
  const bool alongOtherAxis = isVertical ^ (axis == 1);
  const int count = static_cast<int>(children_.size());
  auto at = [&](int k) { return children_[static_cast<size_t>(reverseArrangement ? count - 1 - k : k)]; };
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
      const float required = ClampTo(inner, min, flexible > 0 ? size : preferred);
      const float start = GetStartOffset(axis, required * s);
      if (controlSize) {
        SetChildAlongAxis(child, axis, start, required, s);
      } else {
        const float offsetInCell = (required - Axis(child.sizeDelta(), axis)) * alignment;
        SetChildAlongAxis(child, axis, start + offsetInCell, s);
      }
    }
    return;
  }
  float pos = axis == 0 ? padding.x : padding.z;
  float flexibleMultiplier = 0;
  const float surplus = size - totalPreferred;
  if (surplus > 0) {
    if (totalFlexible == 0)
      pos = GetStartOffset(axis, totalPreferred - paddingOnAxis(axis));
    else if (totalFlexible > 0)
      flexibleMultiplier = surplus / totalFlexible;
  }
  float minMaxLerp = 0;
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
    pos += childSize * s + spacing;
  }
}

const engine::FieldTable<HorizontalLayoutGroup>& HorizontalLayoutGroup::Fields() {
  static const engine::FieldTable<HorizontalLayoutGroup> table =
      engine::FieldTable<HorizontalLayoutGroup>().Inherit(HorizontalOrVerticalLayoutGroup::Fields());
  return table;
}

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

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

const engine::FieldTable<GridLayoutGroup>& GridLayoutGroup::Fields() {
  using T = GridLayoutGroup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(LayoutGroup::Fields())
                                                 .Field("startCorner", &T::startCorner, &CornerNames())
                                                 .Field("startAxis", &T::startAxis, &StartAxisNames())
                                                 .Field("cellSize", &T::cellSize)
                                                 .Field("spacing", &T::spacing)
                                                 .Field("constraint", &T::constraint, &ConstraintNames())
                                                 .Field("constraintCount", &T::constraintCount);
  return table;
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  const int count = static_cast<int>(children_.size());
  const int n = std::max(1, constraintCount);
  int minColumns = 0, preferredColumns = 0;
  if (constraint == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = n;
  } else if (constraint == Constraint::FixedRowCount) {
    minColumns = preferredColumns =
        static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(n) - 0.001f));
  } else {
    minColumns = 1;
    preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  }
  SetLayoutInputForAxis(paddingOnAxis(0) + (cellSize.x + spacing.x) * static_cast<float>(minColumns) - spacing.x,
                        paddingOnAxis(0) + (cellSize.x + spacing.x) * static_cast<float>(preferredColumns) - spacing.x,
                        -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  const int count = static_cast<int>(children_.size());
  const int n = std::max(1, constraintCount);
  int minRows = 0;
  if (constraint == Constraint::FixedColumnCount) {
    minRows = static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(n) - 0.001f));
  } else if (constraint == Constraint::FixedRowCount) {
    minRows = n;
  } else {
    const RectTransform* rt = rectTransform();
    const float width = rt ? rt->rect().width : 0;
    const int cellCountX = std::max(
        1, static_cast<int>(std::floor((width - paddingOnAxis(0) + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
    minRows = static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(cellCountX)));
  }
  const float minSpace = paddingOnAxis(1) + (cellSize.y + spacing.y) * static_cast<float>(minRows) - spacing.y;
  SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }
void GridLayoutGroup::SetLayoutVertical() { SetCellsAlongAxis(1); }

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  const int count = static_cast<int>(children_.size());
  if (axis == 0) {
    // Sizes only; positions wait for the vertical pass.
    for (RectTransform* child : children_) {
      child->SetAnchorMin({0, 1});
      child->SetAnchorMax({0, 1});
      child->SetSizeDelta(cellSize);
    }
    return;
  }
  const RectTransform* rt = rectTransform();
  if (!rt || count == 0) return;
  const float width = rt->rect().width, height = rt->rect().height;
  const int n = std::max(1, constraintCount);
  int cellCountX = 1, cellCountY = 1;
  if (constraint == Constraint::FixedColumnCount) {
    cellCountX = n;
    if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
  } else if (constraint == Constraint::FixedRowCount) {
    cellCountY = n;
    if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
  } else {
    cellCountX = cellSize.x + spacing.x <= 0
                     ? INT_MAX
                     : std::max(1, static_cast<int>(std::floor((width - paddingOnAxis(0) + spacing.x + 0.001f) /
                                                               (cellSize.x + spacing.x))));
    cellCountY = cellSize.y + spacing.y <= 0
                     ? INT_MAX
                     : std::max(1, static_cast<int>(std::floor((height - paddingOnAxis(1) + spacing.y + 0.001f) /
                                                               (cellSize.y + spacing.y))));
  }
  const int cornerX = static_cast<int>(startCorner) % 2, cornerY = static_cast<int>(startCorner) / 2;
  int cellsPerMainAxis = 0, actualX = 0, actualY = 0;
  if (startAxis == StartAxis::Horizontal) {
    cellsPerMainAxis = cellCountX;
    actualX = std::clamp(cellCountX, 1, count);
    actualY = std::clamp(cellCountY, 1,
                         static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(cellsPerMainAxis))));
  } else {
    cellsPerMainAxis = cellCountY;
    actualY = std::clamp(cellCountY, 1, count);
    actualX = std::clamp(cellCountX, 1,
                         static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(cellsPerMainAxis))));
  }
  const Vec2 required{static_cast<float>(actualX) * cellSize.x + static_cast<float>(actualX - 1) * spacing.x,
                      static_cast<float>(actualY) * cellSize.y + static_cast<float>(actualY - 1) * spacing.y};
  const Vec2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
  for (int i = 0; i < count; ++i) {
    int posX = 0, posY = 0;
    if (startAxis == StartAxis::Horizontal) {
      posX = i % cellsPerMainAxis;
      posY = i / cellsPerMainAxis;
    } else {
      posX = i / cellsPerMainAxis;
      posY = i % cellsPerMainAxis;
    }
    if (cornerX == 1) posX = actualX - 1 - posX;
    if (cornerY == 1) posY = actualY - 1 - posY;
    RectTransform& child = *children_[static_cast<size_t>(i)];
    SetChildAlongAxis(child, 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(posX), cellSize.x, 1);
    SetChildAlongAxis(child, 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(posY), cellSize.y, 1);
  }
}

const engine::FieldTable<ContentSizeFitter>& ContentSizeFitter::Fields() {
  static const engine::FieldTable<ContentSizeFitter> table =
      engine::FieldTable<ContentSizeFitter>()
          .Field("horizontalFit", &ContentSizeFitter::horizontalFit, &FitModeNames())
          .Field("verticalFit", &ContentSizeFitter::verticalFit, &FitModeNames());
  return table;
}

void ContentSizeFitter::Fit(int axis) {
  const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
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

void Collect(engine::GameObject& o, std::vector<RectTransform*>& out) {
  if (!o.activeInHierarchy()) return;
  if (RectTransform* rt = RectTransform::Of(o)) out.push_back(rt);
  for (size_t i = 0; i < o.childCount(); ++i) Collect(*o.GetChild(i), out);
}

// Each element's inputs after its children's.
template <class F>
void Inputs(const std::vector<RectTransform*>& order, F&& f) {
  for (auto it = order.rbegin(); it != order.rend(); ++it)
    for (const auto& part : (*it)->parts().elements)
      if (RectTransform::live(part.component, part.behaviour)) f(*part.element);
}

// Each controller before its children's; self controllers first.
template <class F>
void Controls(const std::vector<RectTransform*>& order, F&& f) {
  for (RectTransform* rt : order)
    for (const auto& part : rt->parts().controllers)
      if (RectTransform::live(part.component, part.behaviour)) f(*part.controller);
}

// The elements to lay out again, and the tops of the subtrees left as they are.
void CollectChanged(engine::GameObject& o, std::vector<RectTransform*>& out, std::vector<RectTransform*>& kept) {
  if (!o.activeInHierarchy()) return;
  RectTransform* rt = RectTransform::Of(o);
  if (rt && !o.changed() && rt->laidOut == rt->rect()) {
    kept.push_back(rt);
    return;
  }
  if (rt) out.push_back(rt);
  for (size_t i = 0; i < o.childCount(); ++i) CollectChanged(*o.GetChild(i), out, kept);
}

void Run(const std::vector<RectTransform*>& order) {
  Inputs(order, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
  Controls(order, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
  Inputs(order, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
  Controls(order, [](ILayoutController& c) { c.SetLayoutVertical(); });
}

void Record(const std::vector<RectTransform*>& order) {
  for (RectTransform* rt : order) rt->laidOut = rt->rect();
}

}  // namespace

void ForceRebuildLayoutImmediate(RectTransform& root) {
  std::vector<RectTransform*> order;
  Collect(*root.gameObject(), order);
  Run(order);
}

void RebuildChangedLayout(RectTransform& root) {
  std::vector<RectTransform*> order, kept;
  CollectChanged(*root.gameObject(), order, kept);
  Run(order);
  for (RectTransform* rt : kept) {
    if (rt->laidOut == rt->rect()) continue;
    order.clear();
    Collect(*root.gameObject(), order);
    Run(order);
    break;
  }
  Record(order);
}

}  // namespace LayoutRebuilder

}  // namespace ui
