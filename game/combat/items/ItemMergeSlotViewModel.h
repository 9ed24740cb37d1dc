#pragma once

#include <string>
#include <utility>

#include "game/combat/items/ItemMergeTypes.h"
#include "ui/binding/EntityValue.h"
#include "ui/binding/ViewModelBase.h"

// One place of the merge recipe: what it asks for (same item or any of the
// type, at a rarity) until an item is put there, then that item's id.
class ItemMergeSlotViewModel final : public ViewModelBase {
  ENGINE_REFLECT(ItemMergeSlotViewModel)
  using RequirementType = ItemMergeSelectedItemData::RequirementType;

  // With an ItemMergeSlotValue; anything else changes nothing.
  void Initialize(const BindingValue& arg) override;
  void Initialize(const ItemMergeSelectedItemData& slot);
  void Destroy() override;

  RequirementType GetRequirementType() const { return requirementType_; }
  const std::pair<std::string, ItemRarity>& RequirementItemData() const { return requirement_; }
  // The same (id, rarity) pair as an item card takes it.
  BindingValue::List RequirementItemValue() const;
  const std::string& RequiredId() const { return requirement_.first; }
  ItemRarity RequiredRarity() const { return requirement_.second; }
  bool IsSelected() const { return isSelected_; }
  MetaEntity* SelectedEntity() const { return selected_.Get(); }
  EntityValue* SelectedEntityValue() const { return selected_.Value(); }

 private:
  RequirementType requirementType_{};
  std::pair<std::string, ItemRarity> requirement_{};
  bool isSelected_ = false;
  BoundEntity selected_;
};
