#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "generated/MetaEntity.h"
#include "generated/game/combat/items/items.ecs.h"
#include "platform/engine/Object.h"
#include "platform/entities/EntityHandle.h"

// What the merge screen tells its cells: how a listed item may be used now,
// and one place of the picked item's recipe with the item put there.
enum class ItemMergeStatus : int32_t { None = 0, Selectable = 1, NotSelectable = 2, Selected = 3 };

struct ItemMergeSelectedItemData {
  using RequirementType = RarityDataComponent_RarityData_RequirementType;
  ItemMergeSelectedItemData(RequirementType type, ItemRarity requiredRarity, std::string id, int32_t index,
                            MetaEntity* e);
  RequirementType type;
  ItemRarity requiredRarity;
  // The picked item's id for a Same place, empty for an Any place.
  std::string id;
  int32_t index;
  entities::EntityHandle<MetaEntity> e;
};

// One recipe place as a bound value, for the slot cell that shows it.
class ItemMergeSlotValue final : public engine::Object {
 public:
  explicit ItemMergeSlotValue(ItemMergeSelectedItemData slot) : data(std::move(slot)) {}
  ItemMergeSelectedItemData data;
};
