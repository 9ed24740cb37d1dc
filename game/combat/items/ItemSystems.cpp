#include "game/combat/items/ItemSystems.h"

#include <memory>

#include "game/combat/harvest_effects/HarvestItemEffectSystems.h"
#include "game/combat/item_effects/ApplyItemEffectsSystem.h"
#include "game/combat/item_effects/ItemEffectSystems.h"
#include "game/combat/items/EquipItemSystem.h"

ItemSystems::ItemSystems(Contexts& contexts) {
  Add(std::make_unique<EquipItemSystem>(contexts));
  Add(std::make_unique<ApplyEquippedItemEffectStatsSystem>(contexts));
  Add(std::make_unique<ApplyItemEffectsSystem>(contexts));
  Add(std::make_unique<TimedEffectSystem>(contexts));
  Add(std::make_unique<SpeedMulOnCollectBlueprintItemEffectSystem>(contexts));
  Add(std::make_unique<SpeedMulOnCollectEventItemEffectSystem>(contexts));
  Add(std::make_unique<SuperHarvestItemEffectSystem>(contexts));
  Add(std::make_unique<DropMaterialsItemEffectSystem>(contexts));
  Add(std::make_unique<TempStatModifyEffectSystem>(contexts));
  Add(std::make_unique<DropGoldOnHarvestItemEffectSystem>(contexts));
  Add(std::make_unique<DropExtraMaterialOnHarvestItemEffectSystem>(contexts));
}
