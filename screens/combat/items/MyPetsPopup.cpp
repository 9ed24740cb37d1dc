/*
 * Shows the player's owned pets in one popup and owned mounts in another, both through the same
 * steps. FillOwned collects and sorts the items of one configured type and fills the cells; the
 * popup then hands the same handles to its bound values and announces them. The lists are
 * snapshots: an item gained or lost later changes nothing until the properties are set again.
 */
#include "screens/combat/items/MyPetsPopup.h"

#include <algorithm>

#include "ecs/Contexts.h"
#include "framework/utils/lists/ListController.h"
#include "game/combat/items/ItemExtensions.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/game/combat/items/items.ecs.h"
#include "platform/entities/Group.h"
#include "screens/combat/items/ItemCards.h"

namespace {

// The owned items of configured type `type`, rarest first.
void FillOwned(std::vector<entities::EntityHandle<MetaEntity>>& list, const char* type, ListController* cells) {
  list.clear();
  std::vector<MetaEntity*> items;
  // The group holds entities with an Item component, which is why the sort below may read item()
  // unchecked.
  for (entities::Entity* e : Contexts::sharedInstance().meta().GetGroup(MetaMatcher::Item()).GetEntities())
    if (auto* item = static_cast<MetaEntity*>(e); ItemExtensions::GetConfiguredType(*item) == type)
      items.push_back(item);
  // Relies on the enum's numbers rising with rarity. Being stable, the sort leaves items of equal
  // rarity in the group's order: Common, Epic A, Epic B becomes Epic A, Epic B, Common.
  std::stable_sort(items.begin(), items.end(), [](const MetaEntity* a, const MetaEntity* b) {
    return static_cast<int32_t>(a->item().rarity) > static_cast<int32_t>(b->item().rarity);
  });
  for (MetaEntity* item : items) list.emplace_back(item);
  // The cells are optional; the list is filled either way, so the bound values work without them.
  if (cells != nullptr) ItemCards::Fill(*cells, list);
}

}  // namespace

const engine::FieldTable<MyPetsPopup>& MyPetsPopup::Fields() {
  using T = MyPetsPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<UIPopupProperties>::Fields())
                                                 .Field("itemList", &T::itemList)
                                                 .Property("Pets", &T::PetValues);
  return table;
}

void MyPetsPopup::OnPropertiesSet() {
  FillOwned(pets_, "Pet", itemList.get());
  // Must follow FillOwned, which rewrites pets_, and precede the announcement, so that a view
  // reading Pets then gets the new values.
  values_.SetHandles(pets_);
  OnPropertyChanged("Pets");
}

void MyPetsPopup::OnAfterDisappear() {
  if (ListController* list = itemList.get()) list->ClearList();
}

const engine::FieldTable<MyMountsPopup>& MyMountsPopup::Fields() {
  using T = MyMountsPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<UIPopupProperties>::Fields())
                                                 .Field("itemList", &T::itemList)
                                                 .Property("Mounts", &T::MountValues);
  return table;
}

void MyMountsPopup::OnPropertiesSet() {
  FillOwned(mounts_, "Mount", itemList.get());
  values_.SetHandles(mounts_);
  OnPropertyChanged("Mounts");
}

void MyMountsPopup::OnAfterDisappear() {
  // Only the cells go; mounts_ and the bound values stay until the next OnPropertiesSet.
  if (ListController* list = itemList.get()) list->ClearList();
}
