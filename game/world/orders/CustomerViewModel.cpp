/*
 * Builds a sprite path from the customer's number, so 3 gives "Customers#Customer3", loads it and
 * announces the change so that bindings to Sprite read the new picture.
 */
#include "game/world/orders/CustomerViewModel.h"

#include <string>

#include "ui/overlays/SpriteLoader.h"

const engine::FieldTable<CustomerViewModel>& CustomerViewModel::Fields() {
  using T = CustomerViewModel;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(ViewModelBase::Fields()).Property<const engine::SpritePtr&>("Sprite", &T::Sprite);
  return table;
}

void CustomerViewModel::Initialize(const BindingValue& arg) {
  // An argument of another type leaves the current sprite untouched.
  if (const int32_t* customer = arg.get<int32_t>()) Initialize(*customer);
}

void CustomerViewModel::Initialize(int32_t customer) {
  sprite_ = SpriteLoader::GetSprite("Customers#Customer" + std::to_string(customer));
  OnPropertyChanged("Sprite");
}
