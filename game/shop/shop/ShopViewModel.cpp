#include "game/shop/shop/ShopViewModel.h"

const engine::FieldTable<ShopViewModel>& ShopViewModel::Fields() {
  static const engine::FieldTable<ShopViewModel> table = engine::FieldTable<ShopViewModel>()
                                                             .Inherit(ViewModelBase::Fields())
                                                             .Property("isListening", &ShopViewModel::isListening);
  return table;
}

void ShopViewModel::Initialize(const BindingValue&) { isListening_ = true; }

void ShopViewModel::Destroy() { isListening_ = false; }
