/*
 * Turns a tap on a tab into a request for its page: the pointer click goes to Select, which
 * reports the id to analytics and raises OnSelected with it. Select neither plays a clip nor
 * changes the selected flag; Selected and Unselected do that when they are called in turn.
 */
#include "ui/meta/NavigationTab.h"

#include <stdexcept>

#include "framework/services/GameServices.h"
#include "platform/engine/GameObject.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"

namespace {

// Null where the game's services hold no analytics, as in tests.
AnalyticsHandlerService* Analytics() {
  if (!GameServices::IsInitialized()) return nullptr;
  // A lookup that throws out_of_range counts as no analytics, so Select still goes on to raise its
  // event.
  try {
    return GameServices::AnalyticsHandler();
  } catch (const std::out_of_range&) {
    return nullptr;
  }
}

}  // namespace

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
  // An empty id is not counted, yet the event below is raised with it all the same.
  if (!popupId.empty())
    if (AnalyticsHandlerService* analytics = Analytics()) analytics->SendUIClickEvent(popupId);
  OnSelected.Invoke(popupId);
}

void NavigationTab::Selected() {
  Play(selectedClipName);
  isSelected_ = true;
}

void NavigationTab::Unselected() {
  Play(unselectedClipName);
  isSelected_ = false;
}

void NavigationTab::OnPointerClick(ui::PointerEventData&) { Select(); }

void NavigationTab::Play(const std::string& clip) {
  engine::Animation* animation = anim ? anim.get() : gameObject()->GetComponent<engine::Animation>();
  // A missing animation or clip is passed over in silence, and the callers still update the flag.
  if (animation && animation->GetClip(clip)) animation->Play(clip);
}
