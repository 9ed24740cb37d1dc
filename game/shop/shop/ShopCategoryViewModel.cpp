/*
 * Turns a category's configuration into the bound values of its row. Initialize resolves the
 * configuration, publishes the id and name, and then builds one element per visible product in the
 * order of the category's bundles. The elements gather in ShopElements until Publish swaps them in
 * and raises the "Elements" notice.
 */
#include "game/shop/shop/ShopCategoryViewModel.h"

#include "core/config/ConfigManager.h"
#include "core/config/InfoExtensions.h"
#include "game/shop/shop/ShopExtensions.h"
#include "game/shop/shop/ShopProductData.h"
#include "game/shop/shop/ShopViewModel.h"
#include "generated/ConfigEntity.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "ui/binding/EntityValue.h"

const engine::FieldTable<ShopCategoryViewModel>& ShopCategoryViewModel::Fields() {
  using T = ShopCategoryViewModel;
  // The using declaration makes Add callable in the lambda below, which needs it for the
  // ready-made list field.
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
  ConfigEntity* config = nullptr;
  if (const auto* value = dynamic_cast<const ShopConfigValue*>(arg.object()))
    config = value->Get();
  else if (const std::string* id = arg.get<std::string>())
    ConfigManager::TryGetConfig(*id, config);
  // An argument that leads to no configuration with an id changes nothing and sends no notice.
  if (config == nullptr || !config->hasUniqueId()) return;
  id_ = config->uniqueId().id;
  OnPropertyChanged("ID");
  name_ = InfoExtensions::GetInfoName(*config);
  OnPropertyChanged("Name");
  if (config->hasShopCategory()) BuildElements();
}

void ShopCategoryViewModel::Destroy() {
  // Nothing has been added since the last Publish, so this publishes an empty list: the binders
  // hear of it before the elements they show are freed.
  elements_.Publish([this] { OnPropertyChanged("Elements"); });
}

void ShopCategoryViewModel::BuildElements() {
  for (const std::string& id : ConfigManager::GetConfig(id_)->shopCategory().bundles) {
    ConfigEntity* product = nullptr;
    // Unknown ids, entries that are no shop product and products the shop hides are skipped, so
    // the row can be shorter than its bundles.
    if (!ConfigManager::TryGetConfig(id, product) || !product->hasShopProductConfig() ||
        !ShopViewModel::IsVisible(*product))
      continue;
    ObjectTemplateRef view = ObjectTemplate::Load(product->hasPrefab() ? product->prefab().path : "");
    // A triggered or timed product's card follows its live entity; any other
    // shows from configuration.
    if (!product->shopProductConfig().triggerFunctions.empty() || product->hasTimedShopProductConfig())
      elements_.Add(std::make_unique<EntityValue>(ShopExtensions::GetProductEntity(id)), std::move(view));
    else
      elements_.Add(std::make_unique<ShopConfigValue>(product), std::move(view));
  }
  elements_.Publish([this] { OnPropertyChanged("Elements"); });
}
