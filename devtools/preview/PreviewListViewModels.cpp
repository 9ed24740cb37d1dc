/*
 * Fills two small view models for a preview list, one holding the numbers and one turning a single
 * number into its label, and raises a property change after each fill so that bound views can
 * follow.
 */
#include "devtools/preview/PreviewListViewModels.h"

#include <string>

#include "platform/engine/Concat.h"

const engine::FieldTable<PreviewListViewModel>& PreviewListViewModel::Fields() {
  using T = PreviewListViewModel;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(ViewModelBase::Fields()).Field("count", &T::count).Field("items", &T::items);
  return table;
}

// The argument is ignored and the length comes from `count`. A count of 3 gives 1, 2, 3; zero or
// less leaves the list empty, and the change is still announced.
void PreviewListViewModel::Initialize(const BindingValue&) {
  items.clear();
  for (int32_t i = 1; i <= count; ++i) items.push_back(i);
  OnPropertyChanged("items");
}

const engine::FieldTable<PreviewCellViewModel>& PreviewCellViewModel::Fields() {
  using T = PreviewCellViewModel;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(ViewModelBase::Fields()).Field("label", &T::label);
  return table;
}

void PreviewCellViewModel::Initialize(const BindingValue& arg) {
  const int32_t* number = arg.get<int32_t>();
  // An int32_t argument of 7 becomes "#7"; an argument that holds no int32_t gives "?".
  label = number ? engine::Concat("#", std::to_string(*number)) : std::string("?");
  OnPropertyChanged("label");
}

void PreviewCellViewModel::Destroy() { label.clear(); }
