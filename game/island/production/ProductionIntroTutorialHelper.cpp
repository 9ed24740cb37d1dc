/*
 * Puts 100 units of one material into the warehouse whenever the tutorial step is entered, as long
 * as that material has a configuration.
 */
#include "game/island/production/ProductionIntroTutorialHelper.h"

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "game/island/warehouse/WarehouseExtensions.h"
#include "generated/ConfigEntity.h"

namespace {

constexpr const char* kMaterial = "pa_raspberry";
constexpr int32_t kAmount = 100;

}  // namespace

const engine::FieldTable<ProductionIntroTutorialHelper>& ProductionIntroTutorialHelper::Fields() {
  static const engine::FieldTable<ProductionIntroTutorialHelper> table;
  return table;
}

void ProductionIntroTutorialHelper::Enter(const std::string&) {
  ConfigEntity* config = nullptr;
  // The configuration found is not read: the lookup only decides whether the material is known,
  // and an unknown one adds nothing.
  if (ConfigManager::TryGetConfig(kMaterial, config))
    WarehouseExtensions::AddToWarehouse(Contexts::sharedInstance().meta(), kMaterial, kAmount);
}
