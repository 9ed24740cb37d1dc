#include "game/shop/shop/ShopCategoryViewModel.h"

#include "game/core/config/ConfigManager.h"
#include "game/core/config/InfoExtensions.h"
#include "generated/ConfigEntity.h"

const engine::FieldTable<ShopCategoryViewModel>& ShopCategoryViewModel::Fields() {
  using T = ShopCategoryViewModel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Property<const std::string&>("ID", &T::ID)
                                                 .Property<const std::string&>("Name", &T::Name);
  return table;
}

void ShopCategoryViewModel::Initialize(const BindingValue& arg) {
  const std::string* id = arg.get<std::string>();
  const ConfigEntity* config = id != nullptr ? ConfigManager::GetConfig(*id) : nullptr;
  if (config == nullptr) return;
  id_ = *id;
  OnPropertyChanged("ID");
  name_ = InfoExtensions::GetInfoName(*config);
  OnPropertyChanged("Name");
}
