/*
 * Fills one ingredient line from the config, the sprite lookup and the warehouse, then tells the
 * bound view. The amounts are a snapshot: a later change in the warehouse shows only after another
 * SetContent.
 */
#include "game/island/production/IngredientViewModel.h"

#include "core/config/ConfigManager.h"
#include "core/config/InfoExtensions.h"
#include "ecs/Contexts.h"
#include "game/island/production/ProductionExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/game/island/warehouse/warehouse.ecs.h"

const engine::FieldTable<IngredientViewModel>& IngredientViewModel::Fields() {
  using T = IngredientViewModel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Property<const std::string&>("Name", &T::Name)
                                                 .Property<const engine::SpritePtr&>("Image", &T::Image)
                                                 .Property("RequiredAmount", &T::RequiredAmount)
                                                 .Property("CurrentAmount", &T::CurrentAmount)
                                                 .Property("HasRequirement", &T::HasRequirement);
  return table;
}

void IngredientViewModel::SetContent(const std::string& id, int32_t amount) {
  const MetaContext& meta = Contexts::sharedInstance().meta();
  ConfigEntity* config = nullptr;
  // A material without a config shows its raw id as its name.
  name_ = ConfigManager::TryGetConfig(id, config) ? InfoExtensions::GetInfoName(*config) : id;
  image_ = ProductionExtensions::GetImage(id);
  requiredAmount_ = amount;
  // Stays 0 when there is no warehouse yet or it has never held this plant.
  currentAmount_ = 0;
  if (meta.hasWarehouse())
    if (const auto it = meta.warehouse().plants.find(id); it != meta.warehouse().plants.end())
      currentAmount_ = it->second;
  // Announced only after both amounts are set, because HasRequirement is worked out from them: 2
  // held of 3 required gives false, 3 of 3 gives true.
  for (const char* name : {"Name", "Image", "RequiredAmount", "CurrentAmount", "HasRequirement"})
    OnPropertyChanged(name);
}
