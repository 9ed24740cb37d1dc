#include "game/combat/items/ItemExtensions.h"

#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"

namespace ItemExtensions {

MetaEntity* CreateItem(MetaContext& /*meta*/, const std::string& /*itemId*/, ItemRarity /*rarity*/, bool /*force*/) {
  return nullptr;
}

}  // namespace ItemExtensions
