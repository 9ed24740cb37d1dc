#include "game/combat/items/ItemSelectionViewModel.h"

#include "game/combat/items/SimpleItemViewModel.h"

const engine::FieldTable<ItemSelectionViewModel>& ItemSelectionViewModel::Fields() {
  using T = ItemSelectionViewModel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Field("itemViewModel", &T::itemViewModel)
                                                 .Property("CurrentStatus", &T::CurrentStatus);
  return table;
}

void ItemSelectionViewModel::Initialize(MetaEntity& item, ItemMergeStatus status) {
  status_ = status;
  OnPropertyChanged("CurrentStatus");
  if (SimpleItemViewModel* cell = itemViewModel.get()) cell->Initialize(item);
}

void ItemSelectionViewModel::Destroy() {
  if (SimpleItemViewModel* cell = itemViewModel.get()) cell->Destroy();
}
