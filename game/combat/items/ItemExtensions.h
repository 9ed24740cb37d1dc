#pragma once

#include <string>

class MetaContext;
class MetaEntity;
enum class ItemRarity : int32_t;

// The player's items are meta entities keyed by a GUID; their kind is the
// configuration id.
namespace ItemExtensions {

// A new item of `itemId`, or one more piece of the owned one when the item
// allows no duplicates and `force` is off. Returns the created or updated
// entity.
MetaEntity* CreateItem(MetaContext& meta, const std::string& itemId, ItemRarity rarity, bool force);

}  // namespace ItemExtensions
