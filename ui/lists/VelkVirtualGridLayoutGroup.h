#pragma once

#include <cstdint>
#include <vector>

#include "framework/utils/lists/ListController.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Text.h"
#include "ui/lists/IVelkVirtualLayoutData.h"

namespace ui {
class RectTransform;
class ScrollRect;
}  // namespace ui

struct VirtualGridPadding {
  int32_t left = 0, right = 0, top = 0, bottom = 0;
  bool operator==(const VirtualGridPadding&) const = default;
};

// A grid on the content of a vertical scroll view that makes cells only for
// the rows in view plus one above and one below, sizes the content to the
// whole list and puts each cell where the full grid would. Its data source
// and list controller sit on the same object. The engine's layout pass does
// not run it: it updates itself at most once a frame after a change.
class VelkVirtualGridLayoutGroup final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(VelkVirtualGridLayoutGroup)
  using Corner = ui::GridLayoutGroup::Corner;
  using Axis = ui::GridLayoutGroup::StartAxis;
  using Constraint = ui::GridLayoutGroup::Constraint;

  struct ElementData {
    int index = -1;
    ListController::ListElementHandle* handle = nullptr;
  };

  Corner startCorner() const { return m_StartCorner; }
  void SetStartCorner(Corner v) { Set(m_StartCorner, v); }
  Axis startAxis() const { return m_StartAxis; }
  void SetStartAxis(Axis v) { Set(m_StartAxis, v); }
  engine::Vec2 cellSize() const { return m_CellSize; }
  void SetCellSize(engine::Vec2 v) { Set(m_CellSize, v); }
  engine::Vec2 spacing() const { return m_Spacing; }
  void SetSpacing(engine::Vec2 v) { Set(m_Spacing, v); }
  Constraint constraint() const { return m_Constraint; }
  void SetConstraint(Constraint v) { Set(m_Constraint, v); }
  int32_t constraintCount() const { return m_ConstraintCount; }
  // Never less than 1.
  void SetConstraintCount(int32_t v) { Set(m_ConstraintCount, v < 1 ? 1 : v); }
  VirtualGridPadding padding() const { return m_Padding; }
  void SetPadding(VirtualGridPadding v) { Set(m_Padding, v); }
  ui::TextAnchor childAlignment() const { return m_ChildAlignment; }
  void SetChildAlignment(ui::TextAnchor v) { Set(m_ChildAlignment, v); }
  ui::RectTransform* rectTransform();

  bool isDirty() const { return isDirty_; }
  const std::vector<ElementData>& visibleList() const { return visibleList_; }

  // The next frame updates the cells; only while active and enabled.
  void SetDirty();
  void ListChanged(const void* sender, const VirtualListChangedEventArgs& args);
  // Releases every cell; the next frame builds the range anew.
  void ListChanged();
  void ScrollUpdate();
  void CalculateLayoutInputVertical();
  void SetLayoutVertical();
  void SetLayoutHorizontal() {}
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding);
  float GetAlignmentOnAxis(int axis) const;
  void SetChildAlongAxisWithScale(ui::RectTransform* rect, int axis, float pos, float size, float scaleFactor);
  void DelayedSetDirty(ui::RectTransform* rect);

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  template <class V>
  void Set(V& field, const V& value) {
    if (field == value) return;
    field = value;
    SetDirty();
  }
  void Lookup();
  IVelkVirtualLayoutData* layoutData();
  ui::ScrollRect* scrollRect();
  ListController* listController();
  void OnScrollRectValueChanged(engine::Vec2 position);
  int ColumnsPerRow(int count);
  int FlexibleColumns();
  void Release(size_t at);
  bool IsRealised(int index) const;
  engine::Routine DelayedSetDirtyRoutine(engine::Ref<ui::RectTransform> rect);
  int32_t StartCornerValue() const { return static_cast<int32_t>(m_StartCorner); }

  Corner m_StartCorner = Corner::UpperLeft;
  Axis m_StartAxis = Axis::Horizontal;
  engine::Vec2 m_CellSize{100, 100};
  engine::Vec2 m_Spacing;
  Constraint m_Constraint = Constraint::Flexible;
  int32_t m_ConstraintCount = 2;
  VirtualGridPadding m_Padding;
  ui::TextAnchor m_ChildAlignment = ui::TextAnchor::UpperLeft;

  bool lookedUp_ = false;
  engine::Ref<ui::RectTransform> m_Rect;
  IVelkVirtualLayoutData* layoutData_ = nullptr;
  engine::Ref<engine::Object> layoutDataOwner_;
  engine::Ref<ui::ScrollRect> scrollRect_;
  engine::Ref<ui::RectTransform> scrollRectTransform_;
  engine::Ref<ListController> listController_;
  bool subscribedToScroll_ = false;
  bool subscribedToData_ = false;

  std::vector<ElementData> visibleList_;
  std::vector<ElementData> elementDataPool_;
  bool isDirty_ = false;
  bool layoutDue_ = true;
};
