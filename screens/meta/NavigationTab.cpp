#include "screens/meta/NavigationTab.h"

#include "platform/engine/Animation.h"
#include "platform/engine/GameObject.h"

const engine::FieldTable<NavigationTab>& NavigationTab::Fields() {
  using T = NavigationTab;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Field("popupId", &T::popupId)
                                                 .Event("OnSelected", &T::OnSelected)
                                                 .Property("isSelected", &T::isSelected)
                                                 .Method("Selected", &T::Selected)
                                                 .Method("Unselected", &T::Unselected);
  return table;
}

void NavigationTab::Selected() {
  Play("selected");
  isSelected_ = true;
}

void NavigationTab::Unselected() {
  Play("unselected");
  isSelected_ = false;
}

void NavigationTab::OnPointerClick(ui::PointerEventData&) { OnSelected.Invoke(popupId); }

void NavigationTab::Play(const char* clip) {
  if (auto* animation = gameObject()->GetComponent<engine::Animation>())
    if (animation->GetClip(clip)) animation->Play(clip);
}
