/*
 * Turns the properties handed to the popup into one item card, a purchase price and a row of tabs,
 * telling the bound view of each change through OnPropertyChanged. The item shown lives in entity_
 * and info_; OnPropertiesSet and SelectTab set them, and ShowItem then refreshes both the bound
 * Item value and the card from them. ShowTabs builds the tab cells, whose buttons lead back into
 * SelectTab. Card and cells are released once the popup has disappeared.
 */
#include "screens/combat/items/ItemPopup.h"

#include "framework/utils/lists/ListController.h"
#include "game/combat/items/ItemViewModel.h"
#include "generated/MetaEntity.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"
#include "ui/utils/UIHelper.h"

template class UIFrame<ItemPopupProperties>;
template class UIPopup<ItemPopupProperties>;

const engine::FieldTable<ItemPopup>& ItemPopup::Fields() {
  using T = ItemPopup;
  // The bound names repeat as plain strings in the OnPropertyChanged calls below, so a rename has
  // to touch both places.
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<ItemPopupProperties>::Fields())
                                                 .Field("itemView", &T::itemView)
                                                 .Field("tabList", &T::tabList)
                                                 .Property("HasPurchase", &T::HasPurchase)
                                                 .Property<const std::string&>("PurchaseCost", &T::PurchaseCost)
                                                 .Property("HasButtons", &T::HasButtons)
                                                 .Property("HasTabs", &T::HasTabs)
                                                 .Property("Item", &T::ItemValue)
                                                 .Property<const std::vector<std::string>&>("ItemTabs", &T::ItemTabs)
                                                 .Method("Purchase", &T::Purchase);
  return table;
}

void ItemPopup::OnPropertiesSet() {
  // Stands in when no properties were given, so a popup shown again drops its former item,
  // purchase and tabs instead of keeping them.
  const ItemPopupProperties empty;
  const ItemPopupProperties& p = properties ? *properties : empty;
  // An owned item wins over a description.
  entity_ = p.entity;
  info_ = p.itemInfo;
  ShowItem();
  hasButtons_ = !p.disableButtons;
  OnPropertyChanged("HasButtons");
  hasPurchase_ = p.purchaseData.has_value();
  if (hasPurchase_) {
    // The text is rewritten only when there is a purchase; without one the former price stays in
    // purchaseCost_ and HasPurchase tells the view to ignore it.
    purchaseCost_ = UIHelper::FormatCurrency(p.purchaseData->id, p.purchaseData->amount);
    OnPropertyChanged("PurchaseCost");
  }
  OnPropertyChanged("HasPurchase");
  itemTabs_.clear();
  for (const auto& tab : p.itemTabs) itemTabs_.push_back(tab.first);
  OnPropertyChanged("ItemTabs");
  OnPropertyChanged("HasTabs");
  ShowTabs();
}

void ItemPopup::OnAfterDisappear() {
  if (ItemViewModel* view = itemView.get()) view->Destroy();
  if (ListController* list = tabList.get()) list->ClearList();
}

void ItemPopup::Purchase() {
  if (properties && properties->purchaseData && properties->purchaseData->purchaseAction)
    properties->purchaseData->purchaseAction();
}

// Tabs are matched by id alone, so of two tabs with the same id and different rarities the first
// is shown for both.
void ItemPopup::SelectTab(const std::string& id) {
  if (!properties) return;
  for (const auto& tab : properties->itemTabs) {
    if (tab.first != id) continue;
    // ShowItem prefers a live entity over info_, so without this reset an owned item would stay on
    // the card whatever tab was tapped.
    entity_.Reset();
    info_ = tab;
    ShowItem();
    return;
  }
}

void ItemPopup::ShowItem() {
  // Made anew each time, which ends the life of the previous value: a pointer got from ItemValue()
  // must not be kept across this call.
  itemValue_ = std::make_unique<RewardItemData>();
  itemValue_->entity = entity_;
  if (entity_.Get() == nullptr) {
    itemValue_->id = info_.first;
    itemValue_->rarity = info_.second;
  }
  OnPropertyChanged("Item");
  ItemViewModel* view = itemView.get();
  if (view == nullptr) return;
  if (const MetaEntity* entity = entity_.Get())
    view->Initialize(*entity);
  else
    view->Initialize(info_.first, info_.second);
}

void ItemPopup::ShowTabs() {
  ListController* list = tabList.get();
  if (list == nullptr) return;
  list->ClearList();
  // Without tabs the whole row is hidden, not just left empty.
  list->gameObject()->SetActive(!itemTabs_.empty());
  if (!properties) return;
  for (const auto& tab : properties->itemTabs) {
    ListController::ListElementHandle& handle = list->AddElement();
    engine::GameObject* cell = handle.SceneObject();
    if (cell == nullptr) continue;
    cell->SetActive(true);
    if (auto* model = cell->GetComponent<ItemViewModel>()) {
      model->Initialize(tab.first, tab.second);
      // Runs when the list drops the cell, by ClearList for one, so its model is released along
      // with it.
      handle.OnDestroy([](engine::GameObject* go) {
        if (auto* removed = go != nullptr ? go->GetComponent<ItemViewModel>() : nullptr) removed->Destroy();
      });
    }
    if (auto* button = cell->GetComponent<ui::Button>())
      button->onClick.AddListener([this, id = tab.first] { SelectTab(id); });
  }
}
