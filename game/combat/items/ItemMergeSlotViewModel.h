#pragma once

#include <string>
#include <utility>

#include "game/combat/items/ItemMergeTypes.h"
#include "ui/binding/ViewModelBase.h"

// One place of the merge recipe: what it asks for (same item or any of the
// type, at a rarity) until an item is put there, then that item's id.
class ItemMergeSlotViewModel final : public ViewModelBase {
  ENGINE_REFLECT(ItemMergeSlotViewModel)
  using RequirementType = ItemMergeSelectedItemData::RequirementType;

  using ViewModelBase::Initialize;
  void Initialize(const ItemMergeSelectedItemData& slot);
  void Destroy() override;

  RequirementType GetRequirementType() const { return requirementType_; }
  const std::pair<std::string, ItemRarity>& RequirementItemData() const { return requirement_; }
  const std::string& RequiredId() const { return requirement_.first; }
  ItemRarity RequiredRarity() const { return requirement_.second; }
  bool IsSelected() const { return isSelected_; }
  MetaEntity* SelectedEntity() const { return selected_.Get(); }

 private:
  RequirementType requirementType_{};
  std::pair<std::string, ItemRarity> requirement_{};
  bool isSelected_ = false;
  entities::EntityHandle<MetaEntity> selected_;
};
