/*
 * Turns a material's id into the values its row displays: texts and picture from the config, the
 * amount from the warehouse component. Initialize fills the private fields and then raises a
 * change for the four properties that Fields() exposes by name. The amount is a snapshot, read
 * again only by another Initialize.
 */
#include "screens/island/PlantViewModel.h"

#include "core/config/ConfigManager.h"
#include "core/config/InfoExtensions.h"
#include "ecs/Contexts.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/island/warehouse/warehouse.ecs.h"
#include "ui/overlays/SpriteLoader.h"

const engine::FieldTable<PlantViewModel>& PlantViewModel::Fields() {
  using T = PlantViewModel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Property<const std::string&>("Name", &T::Name)
                                                 .Property<const std::string&>("Description", &T::Description)
                                                 .Property<const engine::SpritePtr&>("Sprite", &T::Sprite)
                                                 .Property("CurrentWarehouseAmount", &T::CurrentWarehouseAmount);
  return table;
}

void PlantViewModel::Initialize(const BindingValue& arg) {
  const std::string* text = arg.get<std::string>();
  // An argument that holds no string leaves the row as it was and raises no change.
  if (text == nullptr) return;
  id_ = *text;
  ConfigEntity* config = nullptr;
  // The config is dereferenced only after the lookup succeeded. Without info the row falls back to
  // the raw id, no description and no picture.
  const bool hasInfo = ConfigManager::TryGetConfig(id_, config) && config->hasInfo();
  name_ = hasInfo ? InfoExtensions::GetInfoName(*config) : id_;
  // Stored as written: the row shows it as the data says it.
  description_ = hasInfo ? config->info().description : std::string();
  sprite_ = hasInfo ? SpriteLoader::GetSprite(config->info().image) : nullptr;
  // Reset first, so a row reused for a material absent from the map shows 0 and not its former
  // amount.
  currentWarehouseAmount_ = 0;
  const MetaContext& meta = Contexts::sharedInstance().meta();
  if (meta.hasWarehouse()) {
    const auto& plants = meta.warehouse().plants;
    if (auto it = plants.find(id_); it != plants.end()) currentWarehouseAmount_ = it->second;
  }
  for (const char* name : {"Name", "Description", "Sprite", "CurrentWarehouseAmount"}) OnPropertyChanged(name);
}
