/*
 * Copies the loaded world's currency id into a bindable property on Initialize, then announces the
 * change.
 */
#include "game/world/level/WorldViewModel.h"

#include "game/world/level/WorldExtensions.h"

const engine::FieldTable<WorldViewModel>& WorldViewModel::Fields() {
  using T = WorldViewModel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Property<const std::string&>("CurrencyId", &T::CurrencyId);
  return table;
}

void WorldViewModel::Initialize(const BindingValue&) {
  currencyId_ = WorldExtensions::GetWorldCurrency();
  // Needs the same name the field table registers, and comes after the assignment so that a view
  // reading on notice gets the new id.
  OnPropertyChanged("CurrencyId");
}
