/*
 * Holds the level and bush count of one bound row. The binding overload unpacks a list and passes
 * both ints to the typed overload, which stores them and announces both properties.
 */
#include "game/world/orders/WorkerLevelEffectViewModel.h"

const engine::FieldTable<WorkerLevelEffectViewModel>& WorkerLevelEffectViewModel::Fields() {
  using T = WorkerLevelEffectViewModel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Property("Level", &T::Level)
                                                 .Property("Bushes", &T::Bushes);
  return table;
}

void WorkerLevelEffectViewModel::Initialize(const BindingValue& arg) {
  const BindingValue::List* pair = arg.get<BindingValue::List>();
  // A wrong type, another list length or a non-int element keeps the old values and raises no
  // notification.
  if (pair == nullptr || pair->size() != 2) return;
  const int32_t* level = (*pair)[0].get<int32_t>();
  const int32_t* bushes = (*pair)[1].get<int32_t>();
  if (level != nullptr && bushes != nullptr) Initialize(*level, *bushes);
}

void WorkerLevelEffectViewModel::Initialize(int32_t level, int32_t bushes) {
  level_ = level;
  bushes_ = bushes;
  OnPropertyChanged("Level");
  OnPropertyChanged("Bushes");
}
