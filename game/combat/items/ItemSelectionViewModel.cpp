/*
 * Splits a bound pair into an item and its merge status, publishes the status and passes the item
 * on to a nested cell.
 */
#include "game/combat/items/ItemSelectionViewModel.h"

#include "game/combat/items/SimpleItemViewModel.h"
#include "ui/binding/EntityValue.h"

const engine::FieldTable<ItemSelectionViewModel>& ItemSelectionViewModel::Fields() {
  using T = ItemSelectionViewModel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Field("itemViewModel", &T::itemViewModel)
                                                 .Property("CurrentStatus", &T::CurrentStatus);
  return table;
}

void ItemSelectionViewModel::Initialize(const BindingValue& arg) {
  const BindingValue::List* pair = arg.get<BindingValue::List>();
  // Both positions are indexed below, so the size is checked first: the item at 0, its status at
  // 1.
  if (pair == nullptr || pair->size() != 2) return;
  MetaEntity* item = EntityValue::Of((*pair)[0]);
  const int32_t* status = (*pair)[1].get<int32_t>();
  if (item != nullptr && status != nullptr) Initialize(*item, static_cast<ItemMergeStatus>(*status));
}

void ItemSelectionViewModel::Initialize(MetaEntity& item, ItemMergeStatus status) {
  status_ = status;
  OnPropertyChanged("CurrentStatus");
  // The cell may be unset in the view; the status has been published even then.
  if (SimpleItemViewModel* cell = itemViewModel.get()) cell->Initialize(item);
}

void ItemSelectionViewModel::Destroy() {
  // Only the cell is cleared; status_ keeps its last value.
  if (SimpleItemViewModel* cell = itemViewModel.get()) cell->Destroy();
}
