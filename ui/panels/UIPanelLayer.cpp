/*
 * Shows and hides registered panels and tracks the active ones in a list. A show by id or by class
 * takes a clone of the panel's default properties, lets the caller's update change or replace it,
 * picks a container by priority and then shows the panel. A panel leaves the active list only when
 * its hide calls back, so one that is still hiding stays listed. Layouts go through these same
 * show and hide paths.
 */
#include "ui/panels/UIPanelLayer.h"

#include "ui/frames/UIBase.h"
#include "ui/system/UILayerColumns.h"

const engine::FieldTable<UIPanelLayer>& UIPanelLayer::Fields() {
  using T = UIPanelLayer;
  // Each property exposes one member of all the priority entries as a column, so the scene can
  // store the list as two parallel arrays.
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Property("priorities.priority", &T::PriorityColumn, &T::SetPriorityColumn, &UIPanelPriorityNames())
          .Property("priorities.transform", &T::TransformColumn, &T::SetTransformColumn);
  return table;
}

std::vector<UIPanelPriority> UIPanelLayer::PriorityColumn() const {
  return ui_columns::Get(priorities, &UIPanelPriorityData::priority);
}

void UIPanelLayer::SetPriorityColumn(std::vector<UIPanelPriority> column) {
  ui_columns::Set(priorities, &UIPanelPriorityData::priority, std::move(column));
}

std::vector<engine::Ref<engine::GameObject>> UIPanelLayer::TransformColumn() const {
  return ui_columns::Get(priorities, &UIPanelPriorityData::transform);
}

void UIPanelLayer::SetTransformColumn(std::vector<engine::Ref<engine::GameObject>> column) {
  ui_columns::Set(priorities, &UIPanelPriorityData::transform, std::move(column));
}

void UIPanelLayer::Initialize(UIControlModule* manager) { frames.SetSource(manager); }

void UIPanelLayer::Register(UIBase* frame) { frames.Register(frame); }

UIBase* UIPanelLayer::Find(const std::string& id) const { return frames.Find(id); }

void UIPanelLayer::Show(const std::string& id, const PropertiesUpdate& update) {
  // An id that is not registered is ignored.
  if (UIBase* panel = Find(id)) ShowPanel(panel, update);
}

void UIPanelLayer::Show(std::type_index type, const PropertiesUpdate& update) {
  if (UIBase* frame = frames.ByClass(type)) ShowPanel(frame, update);
}

void UIPanelLayer::Hide(const std::string& id) {
  if (UIBase* panel = Find(id)) HidePanel(panel);
}

void UIPanelLayer::Hide(std::type_index type) {
  if (UIBase* frame = frames.ByClass(type)) HidePanel(frame);
}

void UIPanelLayer::HideAll() {
  // Works on a copy, because a hide that completes at once erases from activeList during the loop.
  // The panel shown last is hidden first.
  const std::vector<PanelListItem> active = activeList;
  for (auto it = active.rbegin(); it != active.rend(); ++it) Hide(it->panel->ID());
}

UIPanelPriority UIPanelLayer::GetPanelPriority(const IUIProperties* properties) {
  // Null properties, or ones of another class, count as Default.
  const auto* panel = dynamic_cast<const UIPanelProperties*>(properties);
  return panel ? panel->priority : UIPanelPriority::Default;
}

engine::GameObject* UIPanelLayer::GetPanelPriorityTransform(UIPanelPriority priority) const {
  // The first entry with the priority wins; without one the result is null.
  for (const UIPanelPriorityData& p : priorities)
    if (p.priority == priority) return p.transform.get();
  return nullptr;
}

void UIPanelLayer::ShowPanel(UIBase* panel, const PropertiesUpdate& update) {
  PropertiesPtr properties = panel->GetDefaultPropertyClone();
  // The update's result replaces the clone, so it may return a different object, as the functions
  // of a stored base layout do.
  if (update) properties = update(properties);
  const UIPanelPriority priority = GetPanelPriority(properties.get());
  panel->SetParent(GetPanelPriorityTransform(priority), -1);
  CastProperties<UIPanelProperties>(properties, "The panel layer");
  panel->Show(properties, nullptr);
  for (const PanelListItem& item : activeList)
    if (item.panel == panel) return;  // keeps the priority it was first shown with
  activeList.push_back({panel, priority});
}

void UIPanelLayer::HidePanel(UIBase* panel) {
  // The callback may run after this layer is gone, so it holds a checked reference instead of
  // `this`.
  engine::Ref<UIPanelLayer> self(this);
  panel->Hide([self, panel] {
    if (!self) return;
    auto& list = self->activeList;
    // Going backwards keeps the indices still to be visited valid after an erase.
    for (size_t i = list.size(); i-- > 0;)
      if (list[i].panel == panel) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
  });
}

// With A, B and C active and a layout of B and D, C and then A are hidden, then B and D are shown;
// B keeps its single list entry.
void UIPanelLayer::SetPanels(const PanelLayout* layout) {
  const std::vector<PanelListItem> active = activeList;
  for (auto it = active.rbegin(); it != active.rend(); ++it)
    if (!layout || !layout->contains(it->panel->ID())) Hide(it->panel->ID());
  if (!layout) return;
  for (const auto& [id, function] : *layout) {
    // An entry with an empty function shows the panel with its default clone.
    Show(id, [function](PropertiesPtr clone) { return function ? function(std::move(clone)) : clone; });
  }
}

void UIPanelLayer::SetBasePanels(const PanelLayout& layout, bool showImmediately) {
  // Stored even when not shown now, so that ShowBasePanels can apply it later.
  basePanels = layout;
  if (showImmediately) SetPanels(&*basePanels);
}

// With no base layout set this passes null and so hides every active panel.
void UIPanelLayer::ShowBasePanels() { SetPanels(basePanels ? &*basePanels : nullptr); }

PanelLayout UIPanelLayer::BasePanelIds() const { return basePanels ? *basePanels : PanelLayout{}; }
