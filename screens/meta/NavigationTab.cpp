/*
 * Passes a tap on to whoever listens to the tab and shows the selected or unselected state it is
 * told to take. A click runs Select, which reports the click and raises OnSelected with the page's
 * id but leaves the tab's own state alone. That state changes only through Selected and
 * Unselected.
 */
#include "screens/meta/NavigationTab.h"

#include "framework/services/GameServices.h"
#include "game/world/level/LevelRecord.h"
#include "platform/engine/GameObject.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"

const engine::FieldTable<NavigationTab>& NavigationTab::Fields() {
  using T = NavigationTab;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Field("popupId", &T::popupId)
                                                 .Field("anim", &T::anim)
                                                 .Field("selectedClipName", &T::selectedClipName)
                                                 .Field("unselectedClipName", &T::unselectedClipName)
                                                 .Event("OnSelected", &T::OnSelected)
                                                 .Property("isSelected", &T::isSelected)
                                                 .Method("Select", &T::Select)
                                                 .Method("Selected", &T::Selected)
                                                 .Method("Unselected", &T::Unselected);
  return table;
}

void NavigationTab::Select() {
  // Reporting is optional: with an empty id or no analytics service it is skipped, and OnSelected
  // is still raised.
  if (!popupId.empty() && GameServices::IsInitialized())
    if (AnalyticsHandlerService* analytics = LevelRecord::TryService(&GameServices::AnalyticsHandler))
      analytics->SendUIClickEvent(popupId);
  OnSelected.Invoke(popupId);
}

void NavigationTab::Selected() {
  // The flag below is set whether or not a clip could be played.
  Play(selectedClipName);
  isSelected_ = true;
}

void NavigationTab::Unselected() {
  Play(unselectedClipName);
  isSelected_ = false;
}

void NavigationTab::OnPointerClick(ui::PointerEventData&) { Select(); }

void NavigationTab::Play(const std::string& clip) {
  // An assigned animation wins; otherwise the one on the tab's own object is used. A missing
  // component or clip makes the call do nothing.
  engine::Animation* animation = anim ? anim.get() : gameObject()->GetComponent<engine::Animation>();
  if (animation && animation->GetClip(clip)) animation->Play(clip);
}
