#pragma once

#include <string>

class MetaContext;
class MetaEntity;
enum class ItemRarity : int32_t;

// The player's items are meta entities keyed by a GUID; their kind is the
// configuration id.
namespace ItemExtensions {

// A new item of `itemId` at level 1 with one piece, at least the item's
// minimum rarity, marked new and asked to be equipped when the item equips
// itself; or, when the player owns one and the item allows no duplicates,
// one more piece of the first owned one. Returns the entity that received
// the grant. `force` marks grants that must give exactly this item. Throws
// std::invalid_argument for an id without item configuration.
MetaEntity* CreateItem(MetaContext& meta, const std::string& itemId, ItemRarity rarity, bool force);

}  // namespace ItemExtensions
