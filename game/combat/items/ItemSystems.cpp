/*
 * Assembles the item systems into one feature. Each system receives only the contexts, so they
 * work together through shared entities and components, and the order of the Add calls decides who
 * sees whose changes within a frame.
 */
#include "game/combat/items/ItemSystems.h"

#include <memory>

#include "ecs/Contexts.h"
#include "game/combat/harvest_effects/HarvestItemEffectSystems.h"
#include "game/combat/item_effects/ApplyItemEffectsSystem.h"
#include "game/combat/item_effects/ItemEffectSystems.h"
#include "game/combat/items/AutoItemUpgradeSystem.h"
#include "game/combat/items/EquipItemPresetSystem.h"
#include "game/combat/items/EquipItemSystem.h"
#include "game/combat/items/ItemExtensions.h"
#include "game/combat/items/SalvageItemSystem.h"
#include "game/combat/items/UnEquipItemSystem.h"
#include "game/combat/items/UpgradeItemRaritySystem.h"
#include "game/combat/items/UpgradeItemSystem.h"

ItemSystems::ItemSystems(Contexts& contexts) {
  // From here on an equipped item that does not apply in the current world
  // reads as an empty slot.
  ItemExtensions::InstallCanApplyItem(contexts.meta());
  // The feature takes ownership of each system through its unique_ptr.
  Add(std::make_unique<EquipItemPresetSystem>(contexts));
  // Unequipping stands between presets and equipping, so it precedes the equip requests of the
  // same pass.
  Add(std::make_unique<UnEquipItemSystem>(contexts));
  Add(std::make_unique<EquipItemSystem>(contexts));
  Add(std::make_unique<AutoItemUpgradeSystem>(contexts));
  Add(std::make_unique<UpgradeItemSystem>(contexts));
  Add(std::make_unique<UpgradeItemRaritySystem>(contexts));
  Add(std::make_unique<SalvageItemSystem>(contexts));
  // Must stay behind everything that can change an item; placed earlier, stats and effects would
  // be built from items that later systems still alter in that pass.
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
