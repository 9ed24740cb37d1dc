#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/Setting.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiMath.h"

namespace ui {

class RectTransform;

// Overrides what an element asks of a layout (values below 0: no opinion),
// or takes it out of its parent's layout.
class LayoutElement final : public engine::Behaviour, public engine::Reflectable, public ILayoutElement {
  ENGINE_REFLECT(LayoutElement)
  bool ignoreLayout() const { return ignoreLayout_; }
  void SetIgnoreLayout(bool on) { SetSetting(*this, ignoreLayout_, on); }
  float minWidth() const override { return minWidth_; }
  float minHeight() const override { return minHeight_; }
  float preferredWidth() const override { return preferredWidth_; }
  float preferredHeight() const override { return preferredHeight_; }
  float flexibleWidth() const override { return flexibleWidth_; }
  float flexibleHeight() const override { return flexibleHeight_; }
  int layoutPriority() const override { return priority_; }
  void SetMinWidth(float v) { SetSetting(*this, minWidth_, v); }
  void SetMinHeight(float v) { SetSetting(*this, minHeight_, v); }
  void SetPreferredWidth(float v) { SetSetting(*this, preferredWidth_, v); }
  void SetPreferredHeight(float v) { SetSetting(*this, preferredHeight_, v); }
  void SetFlexibleWidth(float v) { SetSetting(*this, flexibleWidth_, v); }
  void SetFlexibleHeight(float v) { SetSetting(*this, flexibleHeight_, v); }
  void SetLayoutPriority(int32_t p) { SetSetting(*this, priority_, p); }

 private:
  bool ignoreLayout_ = false;
  float minWidth_ = -1, minHeight_ = -1;
  float preferredWidth_ = -1, preferredHeight_ = -1;
  float flexibleWidth_ = -1, flexibleHeight_ = -1;
  int32_t priority_ = 1;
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
  Vec4 padding() const { return padding_; }  // left, right, top, bottom
  void SetPadding(Vec4 p) { SetSetting(*this, padding_, p); }
  TextAnchor childAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor a) { SetSetting(*this, childAlignment_, a); }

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
  float paddingOnAxis(int axis) const { return axis == 0 ? padding_.x + padding_.y : padding_.z + padding_.w; }
  // Anchors the child at the parent's top-left corner and places it `pos`
  // from there (right, or down), sizing it when `size` is given.
  void SetChildAlongAxis(RectTransform& child, int axis, float pos, float scaleFactor = 1) const;
  void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size, float scaleFactor) const;

  std::vector<RectTransform*> children_;
  Vec4 padding_;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;

 private:
  struct Totals {
    float min = 0, preferred = 0, flexible = 0;
  };
  Totals total_[2];
};

// A row (horizontal) or a column (vertical) with spacing between children.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  ENGINE_REFLECT(HorizontalOrVerticalLayoutGroup)
  float spacing() const { return spacing_; }
  void SetSpacing(float v) { SetSetting(*this, spacing_, v); }
  bool childForceExpandWidth() const { return childForceExpandWidth_; }
  void SetChildForceExpandWidth(bool on) { SetSetting(*this, childForceExpandWidth_, on); }
  bool childForceExpandHeight() const { return childForceExpandHeight_; }
  void SetChildForceExpandHeight(bool on) { SetSetting(*this, childForceExpandHeight_, on); }
  bool childControlWidth() const { return childControlWidth_; }
  void SetChildControlWidth(bool on) { SetSetting(*this, childControlWidth_, on); }
  bool childControlHeight() const { return childControlHeight_; }
  void SetChildControlHeight(bool on) { SetSetting(*this, childControlHeight_, on); }
  bool childScaleWidth() const { return childScaleWidth_; }
  void SetChildScaleWidth(bool on) { SetSetting(*this, childScaleWidth_, on); }
  bool childScaleHeight() const { return childScaleHeight_; }
  void SetChildScaleHeight(bool on) { SetSetting(*this, childScaleHeight_, on); }
  bool reverseArrangement() const { return reverseArrangement_; }
  void SetReverseArrangement(bool on) { SetSetting(*this, reverseArrangement_, on); }

 protected:
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

 private:
  void GetChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min,
                     float& preferred, float& flexible) const;
  float spacing_ = 0;
  bool childForceExpandWidth_ = false;
  bool childForceExpandHeight_ = false;
  bool childControlWidth_ = false;
  bool childControlHeight_ = false;
  bool childScaleWidth_ = false;
  bool childScaleHeight_ = false;
  bool reverseArrangement_ = false;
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
  Corner startCorner() const { return startCorner_; }
  void SetStartCorner(Corner c) { SetSetting(*this, startCorner_, c); }
  StartAxis startAxis() const { return startAxis_; }
  void SetStartAxis(StartAxis a) { SetSetting(*this, startAxis_, a); }
  Vec2 cellSize() const { return cellSize_; }
  void SetCellSize(Vec2 size) { SetSetting(*this, cellSize_, size); }
  Vec2 spacing() const { return spacing_; }
  void SetSpacing(Vec2 v) { SetSetting(*this, spacing_, v); }
  Constraint constraint() const { return constraint_; }
  void SetConstraint(Constraint c) { SetSetting(*this, constraint_, c); }
  int32_t constraintCount() const { return constraintCount_; }
  void SetConstraintCount(int32_t n) { SetSetting(*this, constraintCount_, n); }

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

 private:
  void SetCellsAlongAxis(int axis);
  Corner startCorner_ = Corner::UpperLeft;
  StartAxis startAxis_ = StartAxis::Horizontal;
  Vec2 cellSize_{100, 100};
  Vec2 spacing_;
  Constraint constraint_ = Constraint::Flexible;
  int32_t constraintCount_ = 2;
};

// Sizes its own rectangle to what its content asks for.
class ContentSizeFitter final : public engine::Behaviour, public engine::Reflectable, public ILayoutController {
  ENGINE_REFLECT(ContentSizeFitter)
  enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
  FitMode horizontalFit() const { return horizontalFit_; }
  void SetHorizontalFit(FitMode mode) { SetSetting(*this, horizontalFit_, mode); }
  FitMode verticalFit() const { return verticalFit_; }
  void SetVerticalFit(FitMode mode) { SetSetting(*this, verticalFit_, mode); }

  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
  bool controlsSelf() const override { return true; }

 private:
  void Fit(int axis);
  FitMode horizontalFit_ = FitMode::Unconstrained;
  FitMode verticalFit_ = FitMode::Unconstrained;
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
