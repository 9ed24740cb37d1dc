#include "game/combat/items/ItemSystems.h"

#include <memory>

#include "game/combat/item_effects/ApplyItemEffectsSystem.h"
#include "game/combat/items/EquipItemSystem.h"

ItemSystems::ItemSystems(Contexts& contexts) {
  Add(std::make_unique<EquipItemSystem>(contexts));
  Add(std::make_unique<ApplyItemEffectsSystem>(contexts));
}
