/*
 * Runs a drop-down that picks one item type or all of them. SetFilter stores the choice, redraws
 * the buttons and the current icon, closes the list and then raises FilterChanged. The button rows
 * are exposed to the field table as three parallel columns, which Column and SetColumn translate
 * to and from the Data structs.
 */
#include "screens/combat/items/UIItemFilter.h"

#include "game/combat/items/ItemExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/game/combat/items/items.ecs.h"
#include "platform/ui/Graphic.h"
#include "ui/overlays/SpriteLoader.h"

const engine::FieldTable<UIItemFilter>& UIItemFilter::Fields() {
  using T = UIItemFilter;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Field("popup", &T::popup)
          .Field("arrow", &T::arrow)
          .Property("buttons.type", &T::TypeColumn, &T::SetTypeColumn)
          .Property("buttons.unselectedButton", &T::UnselectedColumn, &T::SetUnselectedColumn)
          .Property("buttons.selectedButton", &T::SelectedColumn, &T::SetSelectedColumn)
          .Field("currentIcon", &T::currentIcon)
          .Field("currentAll", &T::currentAll)
          .Event("FilterChanged", &T::FilterChanged)
          .Method("TogglePopup", &T::TogglePopup)
          .Method("SetFilter", &T::SetFilter);
  return table;
}

template <class P>
std::vector<P> UIItemFilter::Column(P Data::*member) const {
  // Row i of the column belongs to buttons[i], so the three columns line up by index.
  std::vector<P> column;
  for (const Data& button : buttons) column.push_back(button.*member);
  return column;
}

template <class P>
void UIItemFilter::SetColumn(P Data::*member, std::vector<P> column) {
  // Grows but never shrinks, since the columns arrive one at a time and in no fixed order. A first
  // column of three makes three rows, and the next ones fill in their other members.
  if (buttons.size() < column.size()) buttons.resize(column.size());
  for (size_t i = 0; i < column.size(); ++i) buttons[i].*member = std::move(column[i]);
}

void UIItemFilter::UpdateFilter() {
  for (const Data& button : buttons) {
    const bool chosen = button.type == currentFilter_;
    if (engine::GameObject* selected = button.selectedButton.get()) selected->SetActive(chosen);
    if (engine::GameObject* unselected = button.unselectedButton.get()) unselected->SetActive(!chosen);
  }
  // Null for "All" and also for a type without item data; either way the icon is hidden and the
  // "all" mark shown.
  const GeneralItemDataComponent_ItemData* data =
      currentFilter_ == kAll ? nullptr : ItemExtensions::GetItemData(currentFilter_);
  if (ui::Image* icon = currentIcon.get()) {
    if (data != nullptr) {
      const std::string sprite = ItemExtensions::GetTypeSpriteName(currentFilter_);
      icon->SetSprite(sprite.empty() ? nullptr : SpriteLoader::GetSprite(sprite));
    }
    icon->gameObject()->SetActive(data != nullptr);
  }
  if (engine::GameObject* all = currentAll.get()) all->SetActive(data == nullptr);
}

void UIItemFilter::SetOpen(bool open) {
  open_ = open;
  if (engine::GameObject* list = popup.get()) list->SetActive(open);
  // A y scale of -1 flips the arrow upside down while the list is open.
  if (engine::GameObject* turn = arrow.get()) turn->SetLocalScale({1, open ? -1.f : 1.f, 1});
}

void UIItemFilter::TogglePopup() { SetOpen(!open_); }

void UIItemFilter::SetFilter(std::string filter) {
  // An empty filter means every type and is stored as kAll, so currentFilter_ isn't left empty
  // here.
  currentFilter_ = filter.empty() ? kAll : std::move(filter);
  UpdateFilter();
  SetOpen(false);
  // Raised last, so a handler that reads CurrentFilter or IsOpen sees the finished state. It is
  // also raised when the same type is picked again.
  FilterChanged.Invoke(currentFilter_);
}
