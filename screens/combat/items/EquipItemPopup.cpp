/*
 * Shows what one equipment slot holds next to the unworn items of the same type, and puts the
 * picked one into the slot. Setting the properties drives the whole refill: the current item, the
 * filtered and sorted handles, the bound values, then the cards built from those handles. A press
 * on a card's button comes back through Equip, which equips the item and closes the popup. The
 * item list is a snapshot taken when the properties are set, and disappearing lets go of the views
 * but not of the handles.
 */
#include "screens/combat/items/EquipItemPopup.h"

#include <algorithm>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "ecs/indices/EquippedItemEntityIndex.h"
#include "framework/utils/lists/ListController.h"
#include "game/combat/items/ItemExtensions.h"
#include "game/combat/items/ItemViewModel.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "screens/combat/items/ItemCards.h"
#include "ui/utils/UIHelper.h"

// The header declares both bases as extern templates, so code that uses them links against these
// instantiations.
template class UIFrame<EquipItemPopupProperties>;
template class UIPopup<EquipItemPopupProperties>;

namespace {

// A negative y pulls the list's top edge down from its upper anchor: 300 units stay free for the
// current item, 50 when the slot is empty.
constexpr float kTopWithCurrent = -300;
constexpr float kTopWithoutCurrent = -50;

}  // namespace

const engine::FieldTable<EquipItemPopup>& EquipItemPopup::Fields() {
  using T = EquipItemPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<EquipItemPopupProperties>::Fields())
                                                 .Field("scrollRect", &T::scrollRect)
                                                 .Field("currentView", &T::currentView)
                                                 .Field("itemList", &T::itemList)
                                                 .Property("HasCurrent", &T::HasCurrent)
                                                 .Property("CurrentItem", &T::CurrentItemValue)
                                                 .Property("UnequippedItems", &T::UnequippedItemValues)
                                                 .Property("HasUnequippedItems", &T::HasUnequippedItems)
                                                 .Property<const std::string&>("TypeName", &T::TypeName);
  return table;
}

void EquipItemPopup::OnPropertiesSet() {
  // Stands in when no properties were given. It has to outlive p, which may refer to it until the
  // end of the method.
  const EquipItemPopupProperties empty;
  const EquipItemPopupProperties& p = properties ? *properties : empty;
  MetaContext& meta = Contexts::sharedInstance().meta();
  MetaEntity* current = ContextsExtensions::GetEntityWithEquippedItem(meta, p.type, p.slotIndex, true);
  current_.Set(current);
  OnPropertyChanged("CurrentItem");
  // The flag follows its item, so a handler of HasCurrent already reads the new CurrentItem.
  hasCurrent_ = current != nullptr;
  OnPropertyChanged("HasCurrent");
  // An empty slot tears the view down, so it does not stay on the item of an earlier call.
  if (ItemViewModel* view = currentView.get()) {
    if (current != nullptr)
      view->Initialize(*current);
    else
      view->Destroy();
  }

  unequipped_.clear();
  std::vector<MetaEntity*> items;
  // The matcher drops items worn in any slot, so one worn in another slot of this type is not
  // offered here.
  for (entities::Entity* e :
       meta.GetGroup(MetaMatcher::AllOf(MetaMatcher::Item()).NoneOf(MetaMatcher::EquippedItem())).GetEntities())
    if (auto* item = static_cast<MetaEntity*>(e); ItemExtensions::GetConfiguredType(*item) == p.type)
      items.push_back(item);
  // Rarities 1, 3, 3, 2 come out as 3, 3, 2, 1, and the two 3s keep the group's order.
  std::stable_sort(items.begin(), items.end(), [](const MetaEntity* a, const MetaEntity* b) {
    return static_cast<int32_t>(a->item().rarity) > static_cast<int32_t>(b->item().rarity);
  });
  for (MetaEntity* item : items) unequipped_.emplace_back(item);
  unequippedValues_.Set(items);
  OnPropertyChanged("UnequippedItems");
  OnPropertyChanged("HasUnequippedItems");
  ShowItems();

  // Only the top edge moves; x is written back unchanged.
  if (auto* rect = scrollRect ? scrollRect->GetComponent<ui::RectTransform>() : nullptr)
    rect->SetOffsetMax({rect->offsetMax().x, hasCurrent_ ? kTopWithCurrent : kTopWithoutCurrent});

  // A type without item data keeps the previous TypeName and raises nothing.
  if (const GeneralItemDataComponent_ItemData* data = ItemExtensions::GetItemData(p.type)) {
    typeName_ = UIHelper::Translate(data->name);
    OnPropertyChanged("TypeName");
  }
}

void EquipItemPopup::OnAfterDisappear() {
  if (ItemViewModel* view = currentView.get()) view->Destroy();
  if (ListController* list = itemList.get()) list->ClearList();
}

void EquipItemPopup::Equip(ItemViewModel* item) {
  if (item == nullptr) return;
  // Equipping comes before Close, because closing leads to OnAfterDisappear, which clears the list
  // this card belongs to. Without properties the slot index falls back to 0.
  item->Equip(properties ? properties->slotIndex : 0);
  Close();
}

void EquipItemPopup::ShowItems() {
  ListController* list = itemList.get();
  if (list == nullptr) return;
  // This runs on each property set, so the old cards have to go first or they would pile up.
  list->ClearList();
  for (const auto& handle : unequipped_) {
    ListController::ListElementHandle& element = list->AddElement();
    ItemViewModel* model = ItemCards::Show(element, handle.Get());
    // An item that yields no model leaves its element in the list, but without an equip action.
    // The listener below captures the raw model, so the model has to live as long as the button
    // can be pressed.
    if (model == nullptr) continue;
    // The cell's own button equips it here, in this slot.
    if (engine::GameObject* equip = element.SceneObject()->Find("Equip"))
      if (auto* button = equip->GetComponent<ui::Button>())
        button->onClick.AddListener([this, model] { Equip(model); });
  }
}
