/*
 * Builds one recipe place, taking over the id text and holding the item through an entity handle.
 */
#include "game/combat/items/ItemMergeTypes.h"

#include <utility>

ItemMergeSelectedItemData::ItemMergeSelectedItemData(RequirementType type_, ItemRarity requiredRarity_, std::string id_,
                                                     int32_t index_, MetaEntity* e_)
    : type(type_), requiredRarity(requiredRarity_), id(std::move(id_)), index(index_), e(e_) {}
