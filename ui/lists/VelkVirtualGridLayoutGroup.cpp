/*
 * Keeps a moving window of cells over a list. Scrolling, list changes and setters mark the grid
 * dirty, and Update then runs ScrollUpdate, which turns the scroll offset into a range of indices,
 * releases the cells outside it and has the data source fill new ones from the list controller.
 * When the set of cells changed, or layoutDue_ is set, the content is sized and the cells are
 * placed. Places follow from each entry's index, so visibleList_ needs no order.
 */
#include "ui/lists/VelkVirtualGridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace {

const engine::EnumInfo& GridCornerNames() {
  static const engine::EnumInfo info{
      "Corner", {{"UpperLeft", 0}, {"UpperRight", 1}, {"LowerLeft", 2}, {"LowerRight", 3}}, false};
  return info;
}
const engine::EnumInfo& GridAxisNames() {
  static const engine::EnumInfo info{"Axis", {{"Horizontal", 0}, {"Vertical", 1}}, false};
  return info;
}
const engine::EnumInfo& GridConstraintNames() {
  static const engine::EnumInfo info{
      "Constraint", {{"Flexible", 0}, {"FixedColumnCount", 1}, {"FixedRowCount", 2}}, false};
  return info;
}

// Stands for an unlimited number of columns or rows, when a cell with its spacing has no positive
// size to divide by.
constexpr int kLargest = std::numeric_limits<int>::max();

// Rounds up without first adding to a, which could overflow when b is kLargest. 7 by 3 gives 3, 6
// by 3 gives 2; b must not be 0.
int CeilDiv(int a, int b) { return a / b + (a % b != 0 ? 1 : 0); }

}  // namespace

const engine::FieldTable<VelkVirtualGridLayoutGroup>& VelkVirtualGridLayoutGroup::Fields() {
  using T = VelkVirtualGridLayoutGroup;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Field("m_StartCorner", &T::m_StartCorner, &GridCornerNames())
          .Field("m_StartAxis", &T::m_StartAxis, &GridAxisNames())
          .Field("m_CellSize", &T::m_CellSize)
          .Field("m_Spacing", &T::m_Spacing)
          .Field("m_Constraint", &T::m_Constraint, &GridConstraintNames())
          .Field("m_ConstraintCount", &T::m_ConstraintCount)
          .Field("m_Padding.left", &T::m_Padding, &VirtualGridPadding::left)
          .Field("m_Padding.right", &T::m_Padding, &VirtualGridPadding::right)
          .Field("m_Padding.top", &T::m_Padding, &VirtualGridPadding::top)
          .Field("m_Padding.bottom", &T::m_Padding, &VirtualGridPadding::bottom)
          .Field("m_ChildAlignment", &T::m_ChildAlignment, &ui::TextAnchorNames())
          .Property("startCorner", &T::StartCornerValue)
          .Property("isDirty", &T::isDirty)
          .Method("SetDirty", &T::SetDirty)
          .Method("ScrollUpdate", &T::ScrollUpdate);
  return table;
}

// Runs once, on first use, so a component added to the object later is not noticed. The first
// component that implements the data interface is taken.
void VelkVirtualGridLayoutGroup::Lookup() {
  if (lookedUp_) return;
  lookedUp_ = true;
  engine::GameObject* self = gameObject();
  m_Rect = ui::RectTransform::Of(*self);
  for (const auto& component : self->components())
    if (auto* data = dynamic_cast<IVelkVirtualLayoutData*>(component.get())) {
      layoutData_ = data;
      // The plain interface pointer can't tell that its component was destroyed, so layoutData()
      // tests this Ref before handing the pointer out.
      layoutDataOwner_ = component.get();
      break;
    }
  scrollRect_ = self->GetComponentInParent<ui::ScrollRect>(true);
  if (scrollRect_) scrollRectTransform_ = ui::RectTransform::Of(*scrollRect_->gameObject());
  listController_ = self->GetComponent<ListController>();
}

ui::RectTransform* VelkVirtualGridLayoutGroup::rectTransform() {
  Lookup();
  return m_Rect.get();
}

IVelkVirtualLayoutData* VelkVirtualGridLayoutGroup::layoutData() {
  Lookup();
  return layoutDataOwner_ ? layoutData_ : nullptr;
}

ui::ScrollRect* VelkVirtualGridLayoutGroup::scrollRect() {
  Lookup();
  return scrollRect_.get();
}

ListController* VelkVirtualGridLayoutGroup::listController() {
  Lookup();
  return listController_.get();
}

// The scroll subscription lasts until OnDestroy, so scrolling is heard while the grid is disabled
// too, and SetDirty ignores it then. The data subscription lasts only from OnEnable to OnDisable.
void VelkVirtualGridLayoutGroup::Awake() {
  if (ui::ScrollRect* scroll = scrollRect()) {
    scroll->onValueChanged.AddListener(
        engine::Event<engine::Vec2>::Listener(this, &VelkVirtualGridLayoutGroup::OnScrollRectValueChanged));
    subscribedToScroll_ = true;
  }
}

void VelkVirtualGridLayoutGroup::Start() { ScrollUpdate(); }

void VelkVirtualGridLayoutGroup::OnDestroy() {
  // The scroll view may outlive its content.
  if (subscribedToScroll_ && scrollRect_)
    scrollRect_->onValueChanged.RemoveListener(
        engine::Event<engine::Vec2>::Listener(this, &VelkVirtualGridLayoutGroup::OnScrollRectValueChanged));
  subscribedToScroll_ = false;
}

void VelkVirtualGridLayoutGroup::OnEnable() {
  if (IVelkVirtualLayoutData* data = layoutData()) {
    // The cast picks the ListChanged overload with two arguments. OnDisable builds an equal
    // handler to remove it.
    data->AddListChangedHandler(IVelkVirtualLayoutData::ListChangedHandler(
        this, static_cast<void (VelkVirtualGridLayoutGroup::*)(const void*, const VirtualListChangedEventArgs&)>(
                  &VelkVirtualGridLayoutGroup::ListChanged)));
    subscribedToData_ = true;
  }
  ListChanged();
}

void VelkVirtualGridLayoutGroup::OnDisable() {
  IVelkVirtualLayoutData* data = layoutData();
  if (data && subscribedToData_)
    data->RemoveListChangedHandler(IVelkVirtualLayoutData::ListChangedHandler(
        this, static_cast<void (VelkVirtualGridLayoutGroup::*)(const void*, const VirtualListChangedEventArgs&)>(
                  &VelkVirtualGridLayoutGroup::ListChanged)));
  subscribedToData_ = false;
  // Runs from the back because Release erases entry i and shifts those behind it.
  for (size_t i = visibleList_.size(); i-- > 0;) Release(i);
  isDirty_ = false;
}

void VelkVirtualGridLayoutGroup::Update() {
  if (!isDirty_) return;
  // Cleared before the work, so a change reported during ScrollUpdate stays marked for the next
  // frame.
  isDirty_ = false;
  ScrollUpdate();
}

void VelkVirtualGridLayoutGroup::SetDirty() {
  if (isActiveAndEnabled()) isDirty_ = true;
}

void VelkVirtualGridLayoutGroup::OnScrollRectValueChanged(engine::Vec2) { SetDirty(); }

void VelkVirtualGridLayoutGroup::ListChanged(const void*, const VirtualListChangedEventArgs&) { ListChanged(); }

void VelkVirtualGridLayoutGroup::ListChanged() {
  for (size_t i = visibleList_.size(); i-- > 0;) Release(i);
  // An emptied or shorter list realises nothing new, yet the content's
  // height must follow it.
  layoutDue_ = true;
  SetDirty();
}

// Drops the entry from visibleList_ before calling out, so code reached from here no longer finds
// it. The data source unbinds the cell before the controller takes the element back. Indices
// behind `at` move down by one.
void VelkVirtualGridLayoutGroup::Release(size_t at) {
  ElementData record = visibleList_[at];
  visibleList_.erase(visibleList_.begin() + static_cast<std::ptrdiff_t>(at));
  if (record.handle) {
    engine::GameObject* cell = record.handle->SceneObject();
    if (IVelkVirtualLayoutData* data = layoutData()) data->RemoveChildren(cell);
    if (ListController* list = listController()) list->RemoveElement(*record.handle);
  }
  elementDataPool_.push_back({-1, nullptr});
}

bool VelkVirtualGridLayoutGroup::IsRealised(int index) const {
  for (const ElementData& e : visibleList_)
    if (e.index == index) return true;
  return false;
}

// n columns need n cells but only n - 1 gaps, hence the one spacing added before dividing. A width
// of 430 with cells of 100, spacing 10 and no padding gives 440.001 / 110, so 4. The 0.001 keeps
// rounding error from losing a column that fits exactly.
int VelkVirtualGridLayoutGroup::FlexibleColumns() {
  const float width = rectTransform() ? rectTransform()->rect().width : 0;
  return std::max(1, static_cast<int>(std::floor(
                         (width - static_cast<float>(m_Padding.left + m_Padding.right) + m_Spacing.x + 0.001f) /
                         (m_CellSize.x + m_Spacing.x))));
}

int VelkVirtualGridLayoutGroup::ColumnsPerRow(int count) {
  switch (m_Constraint) {
    case Constraint::FixedColumnCount: return m_ConstraintCount;
    // With fixed rows the columns grow with the list: 10 entries in 3 rows make 4 columns.
    case Constraint::FixedRowCount: return count <= m_ConstraintCount ? 1 : CeilDiv(count, m_ConstraintCount);
    case Constraint::Flexible: break;
  }
  if (m_CellSize.x + m_Spacing.x <= 0) return kLargest;
  return FlexibleColumns();
}

void VelkVirtualGridLayoutGroup::ScrollUpdate() {
  ui::ScrollRect* scroll = scrollRect();
  ui::RectTransform* own = rectTransform();
  IVelkVirtualLayoutData* data = layoutData();
  ListController* list = listController();
  if (!scroll || !own || !scrollRectTransform_) return;
  const int count = data ? data->ChildrenCount() : 0;
  const int n = ColumnsPerRow(count);

  float top = 0;
  if (ui::RectTransform* content = scroll->content.get()) {
    top = content->anchoredPosition().y;
    // The grid may be the content itself or lie inside it; inside, its own position is added so
    // that top counts from the grid.
    if (content != own) top += own->anchoredPosition().y;
  }
  const float viewH = scrollRectTransform_->rect().height;
  const float rowH = m_CellSize.y + m_Spacing.y;
  // Long and wide guards: a flexible grid with no cell width counts one huge row.
  const auto rows = [rowH](float y, bool up) {
    if (rowH <= 0) return 0.0;
    return up ? std::ceil(static_cast<double>(y / rowH)) : std::floor(static_cast<double>(y / rowH));
  };
  const double nd = static_cast<double>(n);
  // With 4 columns, rows of 110, a view of 300 and top at 240, first is 4 * 2 - 4 = 4 and end is 4
  // * 5 + 4 = 24. Entries 4 to 23 then have cells: rows 2 to 4 in view and one more on each side.
  // The clamp comes before the cast because the product may not fit an int.
  const int first = static_cast<int>(std::clamp(nd * rows(top, false) - nd, 0.0, static_cast<double>(kLargest)));
  const int end = static_cast<int>(std::clamp(nd * rows(top + viewH, true) + nd, 0.0, static_cast<double>(count)));

  bool changed = false;
  for (size_t i = visibleList_.size(); i-- > 0;)
    if (visibleList_[i].index < first || visibleList_[i].index > end) {
      Release(i);
      changed = true;
    }
  if (list)
    for (int idx = first; idx < end && idx < count; ++idx) {
      // A cell still in range keeps its binding, so scrolling fills only the entries that come in.
      if (IsRealised(idx)) continue;
      ListController::ListElementHandle& handle = list->AddElement();
      if (data) data->AddChildren(handle.SceneObject(), idx);
      ElementData record;
      if (!elementDataPool_.empty()) elementDataPool_.pop_back();
      record.index = idx;
      record.handle = &handle;
      visibleList_.push_back(record);
      changed = true;
    }
  // Scrolling within the same rows ends here, since the cells keep their places and move with the
  // content.
  if (!changed && !layoutDue_) return;
  layoutDue_ = false;
  // Height goes first, because SetLayoutVertical reads it back for the row limit and the
  // alignment.
  CalculateLayoutInputVertical();
  SetLayoutVertical();
}

void VelkVirtualGridLayoutGroup::CalculateLayoutInputVertical() {
  ui::RectTransform* own = rectTransform();
  if (!own) return;
  IVelkVirtualLayoutData* data = layoutData();
  const int count = data ? data->ChildrenCount() : 0;
  double rows = 0;
  switch (m_Constraint) {
    // The height is then the same however long the list is.
    case Constraint::FixedRowCount: rows = m_ConstraintCount; break;
    case Constraint::FixedColumnCount: rows = std::ceil(static_cast<double>(count) / m_ConstraintCount - 0.001); break;
    case Constraint::Flexible: rows = std::ceil(static_cast<double>(count) / FlexibleColumns()); break;
  }
  // Spacing goes between rows: an empty list is only its padding high.
  const float padding = static_cast<float>(m_Padding.top + m_Padding.bottom);
  // Each row counts one spacing, and the last one is taken off again: 3 rows of 100 with spacing
  // 10 and no padding make 330 - 10 = 320.
  const float height =
      rows > 0 ? (m_CellSize.y + m_Spacing.y) * static_cast<float>(rows) + padding - m_Spacing.y : padding;
  own->SetSizeDelta({own->sizeDelta().x, height});
}

void VelkVirtualGridLayoutGroup::SetLayoutVertical() {
  ui::RectTransform* own = rectTransform();
  if (!own) return;
  IVelkVirtualLayoutData* data = layoutData();
  const int count = data ? data->ChildrenCount() : 0;
  const float height = own->rect().height;

  // x and y are the most columns and rows the grid may have; cols and rows below are what the
  // entries really fill.
  int x = 1, y = 1;
  switch (m_Constraint) {
    case Constraint::FixedColumnCount:
      x = m_ConstraintCount;
      y = count <= x ? 1 : CeilDiv(count, x);
      break;
    case Constraint::FixedRowCount:
      y = m_ConstraintCount;
      x = count <= y ? 1 : CeilDiv(count, y);
      break;
    case Constraint::Flexible:
      x = m_CellSize.x + m_Spacing.x <= 0 ? kLargest : FlexibleColumns();
      y = m_CellSize.y + m_Spacing.y <= 0
              ? kLargest
              : std::max(1, static_cast<int>(std::floor(
                                (height - static_cast<float>(m_Padding.top + m_Padding.bottom) + m_Spacing.y + 0.001f) /
                                (m_CellSize.y + m_Spacing.y))));
      break;
  }
  int per = 1, cols = 1, rows = 1;
  // per is how many entries run along the start axis before the next line begins. Horizontally,
  // with 10 entries and 4 columns, entry 6 lands in column 2 of row 1; vertically, with 3 rows, it
  // lands in column 2 of row 0.
  if (m_StartAxis == Axis::Horizontal) {
    per = x;
    cols = x < 1 ? 1 : std::min(count, x);
    rows = y < 1 ? 1 : std::min(CeilDiv(count, std::max(x, 1)), y);
  } else {
    per = y;
    rows = y < 1 ? 1 : std::min(count, y);
    cols = x < 1 ? 1 : std::min(CeilDiv(count, std::max(y, 1)), x);
  }
  // Divides the indices below, so it must be at least 1.
  per = std::max(per, 1);
  // The block of the whole list is aligned, not just the realised cells, so a cell keeps its place
  // while the window moves.
  const float startX =
      GetStartOffset(0, static_cast<float>(cols) * m_CellSize.x + static_cast<float>(cols - 1) * m_Spacing.x);
  const float startY =
      GetStartOffset(1, static_cast<float>(rows) * m_CellSize.y + static_cast<float>(rows - 1) * m_Spacing.y);
  const int corner = static_cast<int>(m_StartCorner);
  for (const ElementData& e : visibleList_) {
    engine::GameObject* cell = e.handle ? e.handle->SceneObject() : nullptr;
    ui::RectTransform* rect = cell ? ui::RectTransform::Of(*cell) : nullptr;
    if (!rect) continue;
    int px = m_StartAxis == Axis::Horizontal ? e.index % per : e.index / per;
    int py = m_StartAxis == Axis::Horizontal ? e.index / per : e.index % per;
    // An odd corner starts from the right and one of 2 or more from the bottom. From the right,
    // with 4 columns, column 0 becomes column 3.
    if (corner % 2 == 1) px = cols - 1 - px;
    if (corner / 2 == 1) py = rows - 1 - py;
    SetChildAlongAxisWithScale(rect, 0, startX + (m_CellSize.x + m_Spacing.x) * static_cast<float>(px), m_CellSize.x,
                               1);
    SetChildAlongAxisWithScale(rect, 1, startY + (m_CellSize.y + m_Spacing.y) * static_cast<float>(py), m_CellSize.y,
                               1);
  }
}

// Adds the alignment's share of the free space to the left or top padding. A width of 500 for a
// grid of 430, without padding and centred, gives 70 * 0.5 = 35. A grid too big for its space has
// a negative surplus, so unless aligned to the start it begins before the padding.
float VelkVirtualGridLayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) {
  ui::RectTransform* own = rectTransform();
  const engine::Vec2 size = own ? own->rect().size() : engine::Vec2{};
  const float available = axis == 0 ? size.x : size.y;
  const float padding = axis == 0 ? static_cast<float>(m_Padding.left + m_Padding.right)
                                  : static_cast<float>(m_Padding.top + m_Padding.bottom);
  const float surplus = available - (requiredSpaceWithoutPadding + padding);
  const float factor = GetAlignmentOnAxis(axis);
  return surplus * factor + static_cast<float>(axis == 0 ? m_Padding.left : m_Padding.top);
}

// Reads the anchor's number as a place in three rows of three: 5 gives 1 across, the right edge,
// and 0.5 down, the middle.
float VelkVirtualGridLayoutGroup::GetAlignmentOnAxis(int axis) const {
  const int alignment = static_cast<int>(m_ChildAlignment);
  return static_cast<float>(axis == 0 ? alignment % 3 : alignment / 3) * 0.5f;
}

// pos runs from the parent's left or top edge to the cell's near edge, while anchoredPosition
// refers to the pivot. With pos 110, size 100 and pivot 0.5, x becomes 160 and y becomes -160, as
// y points up. The other axis keeps its values, so placing a cell takes two calls.
void VelkVirtualGridLayoutGroup::SetChildAlongAxisWithScale(ui::RectTransform* rect, int axis, float pos, float size,
                                                            float scaleFactor) {
  if (!rect) return;
  rect->SetAnchorMin({0, 1});
  rect->SetAnchorMax({0, 1});
  engine::Vec2 sizeDelta = rect->sizeDelta();
  engine::Vec2 position = rect->anchoredPosition();
  const engine::Vec2 pivot = rect->pivot();
  if (axis == 0) {
    sizeDelta.x = size;
    position.x = pos + size * pivot.x * scaleFactor;
  } else {
    sizeDelta.y = size;
    position.y = -pos - size * (1 - pivot.y) * scaleFactor;
  }
  rect->SetSizeDelta(sizeDelta);
  rect->SetAnchoredPosition(position);
}

// Rebuilds the layout of the given rect a frame later; this grid's own dirty flag is not touched.
void VelkVirtualGridLayoutGroup::DelayedSetDirty(ui::RectTransform* rect) {
  if (!rect || !gameObject()->activeInHierarchy()) return;
  StartRoutine(DelayedSetDirtyRoutine(rect));
}

// The Ref is held by value across the wait, so a rect destroyed in that frame is skipped.
engine::Routine VelkVirtualGridLayoutGroup::DelayedSetDirtyRoutine(engine::Ref<ui::RectTransform> rect) {
  co_await engine::NextFrame{};
  if (ui::RectTransform* r = rect.get()) ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*r);
}
