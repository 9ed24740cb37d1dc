/*
 * Gathers the column's elements once, listens to them while enabled, and decides which of their
 * game objects are active. An element raising "IsVisible", a press of the arrow and enabling the
 * column all end in RefreshElements, which also sets the arrow, its badge and the outer layout.
 * Each refresh rebuilds the layouts at once, and LateUpdate rebuilds them again one frame later.
 */
#include "screens/side/ToggleablePanel.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "screens/side/ToggleablePanelElement.h"

const engine::FieldTable<ToggleablePanel>& ToggleablePanel::Fields() {
  using T = ToggleablePanel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Field("outerLayout", &T::outerLayout)
                                                 .Field("innerLayout", &T::innerLayout)
                                                 .Field("toggleArrowContainer", &T::toggleArrowContainer)
                                                 .Field("toggleArrow", &T::toggleArrow)
                                                 .Field("toggleNotificationIcon", &T::toggleNotificationIcon)
                                                 .Field("minElementAmountToCollapse", &T::minElementAmountToCollapse)
                                                 .Method("Toggle", &T::Toggle);
  return table;
}

void ToggleablePanel::Awake() {
  // The list is taken here only, so an element added to the hierarchy later is not managed.
  // Destroyed ones stay in it as empty references, hence the checks in each loop.
  for (ToggleablePanelElement* element : gameObject()->GetComponentsInChildren<ToggleablePanelElement>(true))
    elements_.emplace_back(element);
  // Every column starts expanded; the collapse is not kept.
  isOpen_ = true;
}

void ToggleablePanel::OnEnable() {
  for (const auto& element : elements_) {
    if (!element) continue;
    // Subscribed before Activated, because an element may compute its state there and raise
    // "IsVisible" straight away.
    element->AddPropertyChanged(Handler());
    element->Activated();
  }
  // Needed even after those events: an element whose visibility did not change since the last time
  // may raise none.
  RefreshElements();
}

void ToggleablePanel::OnDisable() {
  for (const auto& element : elements_) {
    if (!element) continue;
    element->Deactivated();
    element->RemovePropertyChanged(Handler());
  }
  // Drops a pending second rebuild; OnEnable refreshes and schedules a new one.
  settleFrame_ = 0;
}

void ToggleablePanel::Toggle() {
  isOpen_ = !isOpen_;
  RefreshElements();
}

void ToggleablePanel::ElementOnPropertyChanged(AViewModel*, const PropertyChangedEventArgs& args) {
  // A badge change alone waits for the next refresh.
  if (args.propertyName == "IsVisible") RefreshElements();
}

// With no innerLayout every element counts as outer: none collapses, and the inner count in
// RefreshElements stays 0.
bool ToggleablePanel::IsInner(const ToggleablePanelElement& element) const {
  return innerLayout && element.gameObject()->parent() == innerLayout.get();
}

// Example with the default minimum of 2: inner A, B and C are visible and C has a notification.
// Collapsed, A stays, B and C are hidden, the count is 3, and C lights the arrow's badge. With
// only A visible the count is 1 and the arrow is not offered.
void ToggleablePanel::RefreshElements() {
  int32_t visibleInner = 0;
  bool hiddenNotification = false;
  if (isOpen_) {
    for (const auto& element : elements_) {
      if (!element) continue;
      element->gameObject()->SetActive(element->IsVisible());
      if (IsInner(*element) && element->IsVisible()) ++visibleInner;
    }
  } else {
    // Everything goes off first, so the second pass only has to switch on what stays. Inner
    // elements it skips are already hidden.
    for (const auto& element : elements_)
      if (element) element->gameObject()->SetActive(false);
    bool innerShown = false;
    for (const auto& element : elements_) {
      if (!element) continue;
      if (!IsInner(*element)) {
        element->gameObject()->SetActive(element->IsVisible());
        continue;
      }
      if (!element->IsVisible()) continue;
      // Counts the hidden ones too; otherwise collapsing would bring the count down to 1 and take
      // away the arrow needed to expand again.
      ++visibleInner;
      if (!innerShown) {
        element->gameObject()->SetActive(true);
        innerShown = true;
      } else {
        hiddenNotification = hiddenNotification || element->HasNotification();
      }
    }
  }
  if (toggleNotificationIcon) toggleNotificationIcon->SetActive(!isOpen_ && hiddenNotification);
  if (toggleArrowContainer) {
    const bool offered = visibleInner >= minElementAmountToCollapse;
    toggleArrowContainer->SetActive(offered);
    // The arrow is turned over by mirroring it vertically while collapsed.
    if (offered && toggleArrow) toggleArrow->SetLocalScale(isOpen_ ? engine::Vec3{1, 1, 1} : engine::Vec3{1, -1, 1});
  }
  // Depends on inner elements alone: visible outer ones do not keep this object active.
  if (outerLayout) outerLayout->SetActive(visibleInner != 0);
  RebuildLayouts();
  // Sizes that follow children activated in this frame settle in the next,
  // without a routine: the column refreshes once a second.
  if (gameObject()->activeInHierarchy()) settleFrame_ = engine::GetTime().frameCount + 1;
}

// The inner layout goes first, so the outer one is rebuilt after the inner sizes are up to date.
void ToggleablePanel::RebuildLayouts() {
  for (engine::GameObject* layout : {innerLayout.get(), outerLayout.get()})
    if (layout)
      if (auto* rect = layout->GetComponent<ui::RectTransform>())
        ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

// A refresh in frame 100 sets settleFrame_ to 101, so the late update of frame 100 returns here
// and that of 101 rebuilds. Several refreshes in one frame share a single extra rebuild.
void ToggleablePanel::LateUpdate() {
  if (settleFrame_ == 0 || engine::GetTime().frameCount < settleFrame_) return;
  settleFrame_ = 0;
  RebuildLayouts();
}
