#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiMath.h"

namespace ui {

class RectTransform;

// Overrides what an element asks of a layout (values below 0: no opinion),
// or takes it out of its parent's layout.
class LayoutElement final : public engine::Behaviour, public engine::Reflectable, public ILayoutElement {
  ENGINE_REFLECT(LayoutElement)
  bool ignoreLayout = false;
  float minWidthValue = -1, minHeightValue = -1;
  float preferredWidthValue = -1, preferredHeightValue = -1;
  float flexibleWidthValue = -1, flexibleHeightValue = -1;
  int32_t priority = 1;

  float minWidth() const override { return minWidthValue; }
  float minHeight() const override { return minHeightValue; }
  float preferredWidth() const override { return preferredWidthValue; }
  float preferredHeight() const override { return preferredHeightValue; }
  float flexibleWidth() const override { return flexibleWidthValue; }
  float flexibleHeight() const override { return flexibleHeightValue; }
  int layoutPriority() const override { return priority; }
};

namespace LayoutUtility {
float GetMinSize(const RectTransform& rect, int axis);
float GetPreferredSize(const RectTransform& rect, int axis);
float GetFlexibleSize(const RectTransform& rect, int axis);
}  // namespace LayoutUtility

// Places the active children of its object that take part in layout.
class LayoutGroup : public engine::Behaviour,
                    public engine::Reflectable,
                    public ILayoutElement,
                    public ILayoutController {
  ENGINE_REFLECT(LayoutGroup)
  Vec4 padding;  // left, right, top, bottom
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  void CalculateLayoutInputHorizontal() override;
  float minWidth() const override { return total_[0].min; }
  float preferredWidth() const override { return total_[0].preferred; }
  float flexibleWidth() const override { return total_[0].flexible; }
  float minHeight() const override { return total_[1].min; }
  float preferredHeight() const override { return total_[1].preferred; }
  float flexibleHeight() const override { return total_[1].flexible; }

  const std::vector<RectTransform*>& rectChildren() const { return children_; }
  RectTransform* rectTransform() const;

 protected:
  void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  float GetAlignmentOnAxis(int axis) const;
  float paddingOnAxis(int axis) const { return axis == 0 ? padding.x + padding.y : padding.z + padding.w; }
  // Anchors the child at the parent's top-left corner and places it `pos`
  // from there (right, or down), sizing it when `size` is given.
  void SetChildAlongAxis(RectTransform& child, int axis, float pos, float scaleFactor = 1) const;
  void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size, float scaleFactor) const;

  std::vector<RectTransform*> children_;

 private:
  struct Totals {
    float min = 0, preferred = 0, flexible = 0;
  };
  Totals total_[2];
};

// A row (horizontal) or a column (vertical) with spacing between children.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  ENGINE_REFLECT(HorizontalOrVerticalLayoutGroup)
  float spacing = 0;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childScaleWidth = false;
  bool childScaleHeight = false;
  bool reverseArrangement = false;

 protected:
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

 private:
  void GetChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min,
                     float& preferred, float& flexible) const;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
  ENGINE_REFLECT(HorizontalLayoutGroup)
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
  ENGINE_REFLECT(VerticalLayoutGroup)
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
};

// Cells of one size in rows and columns.
class GridLayoutGroup final : public LayoutGroup {
  ENGINE_REFLECT(GridLayoutGroup)
  enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class StartAxis { Horizontal = 0, Vertical = 1 };
  enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };
  Corner startCorner = Corner::UpperLeft;
  StartAxis startAxis = StartAxis::Horizontal;
  Vec2 cellSize{100, 100};
  Vec2 spacing;
  Constraint constraint = Constraint::Flexible;
  int32_t constraintCount = 2;

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

 private:
  void SetCellsAlongAxis(int axis);
};

// Sizes its own rectangle to what its content asks for.
class ContentSizeFitter final : public engine::Behaviour, public engine::Reflectable, public ILayoutController {
  ENGINE_REFLECT(ContentSizeFitter)
  enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
  bool controlsSelf() const override { return true; }

 private:
  void Fit(int axis);
};

// The layout of a subtree at once: inputs children first, then placement
// parents first, all horizontal before all vertical. The UI runs it for
// every canvas before it hits or draws anything.
namespace LayoutRebuilder {
void ForceRebuildLayoutImmediate(RectTransform& root);
// The same layout, run only where it may have moved since the last call: a
// subtree whose objects are unmarked and whose top keeps the rect it was
// laid out in keeps its layout. Should a subtree left out be resized by the
// layout around it after all, the whole tree is laid out again.
void RebuildChangedLayout(RectTransform& root);
}  // namespace LayoutRebuilder

}  // namespace ui
