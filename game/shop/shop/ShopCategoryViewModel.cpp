#include "game/shop/shop/ShopCategoryViewModel.h"

#include "game/core/config/ConfigManager.h"
#include "game/core/config/InfoExtensions.h"
#include "game/shop/shop/ShopViewModel.h"
#include "generated/ConfigEntity.h"
#include "generated/game/core/views/views.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"

const engine::FieldTable<ShopCategoryViewModel>& ShopCategoryViewModel::Fields() {
  using T = ShopCategoryViewModel;
  struct Table : engine::FieldTable<T> {
    using engine::FieldTable<T>::Add;
  };
  static const Table table = [] {
    Table t;
    t.Inherit(ViewModelBase::Fields());
    t.Property<const std::string&>("ID", &T::ID).Property<const std::string&>("Name", &T::Name);
    t.Add(ShopElements::Field("Elements", &T::Elements));
    return t;
  }();
  return table;
}

void ShopCategoryViewModel::Initialize(const BindingValue& arg) {
  const std::string* id = arg.get<std::string>();
  ConfigEntity* config = nullptr;
  if (id == nullptr || !ConfigManager::TryGetConfig(*id, config)) return;
  id_ = *id;
  OnPropertyChanged("ID");
  name_ = InfoExtensions::GetInfoName(*config);
  OnPropertyChanged("Name");
  if (config->hasShopCategory()) BuildElements();
}

void ShopCategoryViewModel::Destroy() {
  elements_.Publish([this] { OnPropertyChanged("Elements"); });
}

void ShopCategoryViewModel::BuildElements() {
  for (const std::string& id : ConfigManager::GetConfig(id_)->shopCategory().bundles) {
    ConfigEntity* product = nullptr;
    if (!ConfigManager::TryGetConfig(id, product) || !product->hasShopProductConfig() ||
        !ShopViewModel::IsVisible(*product))
      continue;
    // Cards take the product id; a live product's card finds its entity by it.
    elements_.Add(BindingValue(id), ObjectTemplate::Load(product->hasPrefab() ? product->prefab().path : ""));
  }
  elements_.Publish([this] { OnPropertyChanged("Elements"); });
}
