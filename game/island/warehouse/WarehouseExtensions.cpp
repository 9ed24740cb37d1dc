#include "game/island/warehouse/WarehouseExtensions.h"

#include <utility>

#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/game/island/warehouse/warehouse.ecs.h"

namespace WarehouseExtensions {

void AddToWarehouse(MetaContext& meta, const std::string& id, int32_t amount) {
  // Moved out and back: the replace that notifies costs no copy of the stock.
  auto plants = std::move(meta.warehouse().plants);
  plants[id] += amount;
  meta.ReplaceWarehouse(std::move(plants));
}

void SpendFromWarehouse(MetaContext& meta, const std::string& id, int32_t amount) {
  // Moved out and back: the replace that notifies costs no copy of the stock.
  auto plants = std::move(meta.warehouse().plants);
  auto it = plants.find(id);
  if (it != plants.end() && it->second >= amount) it->second -= amount;
  meta.ReplaceWarehouse(std::move(plants));
}

bool HasPlantsInWarehouse(const MetaContext& meta, const std::string& id, int32_t amount) {
  const auto& plants = meta.warehouse().plants;
  auto it = plants.find(id);
  return it != plants.end() && it->second >= amount;
}

}  // namespace WarehouseExtensions
