/*
 * Turns one recipe place into properties that a view reads by name. Initialize copies the slot
 * data into members and then announces the properties, while Destroy withdraws only the selection.
 */
#include "game/combat/items/ItemMergeSlotViewModel.h"

#include "game/combat/items/ItemConstants.h"
#include "generated/core/config/config.ecs.h"

const engine::FieldTable<ItemMergeSlotViewModel>& ItemMergeSlotViewModel::Fields() {
  using T = ItemMergeSlotViewModel;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(ViewModelBase::Fields())
          .Property<RequirementType, RequirementType>("RequirementType", &T::GetRequirementType, nullptr,
                                                      &ItemConstants::RequirementTypeNames())
          .Property<const std::string&>("RequiredId", &T::RequiredId)
          .Property<ItemRarity, ItemRarity>("RequiredRarity", &T::RequiredRarity, nullptr,
                                            &ItemConstants::ItemRarityNames())
          .Property("IsSelected", &T::IsSelected)
          .Property("SelectedEntity", &T::SelectedEntityValue)
          .Property("RequirementItemData", &T::RequirementItemValue);
  return table;
}

void ItemMergeSlotViewModel::Initialize(const BindingValue& arg) {
  // The cast gives null for a missing object as well as for another type, so both leave the
  // current slot untouched.
  if (const auto* slot = dynamic_cast<const ItemMergeSlotValue*>(arg.object())) Initialize(slot->data);
}

BindingValue::List ItemMergeSlotViewModel::RequirementItemValue() const {
  return {BindingValue(requirement_.first), BindingValue(engine::EnumValue{static_cast<int32_t>(requirement_.second),
                                                                           &ItemConstants::ItemRarityNames()})};
}

void ItemMergeSlotViewModel::Initialize(const ItemMergeSelectedItemData& slot) {
  requirementType_ = slot.type;
  MetaEntity* item = slot.e.Get();
  selected_.Set(item);
  isSelected_ = item != nullptr;
  // An item put in place lends its own configuration id; without an item, or with one that has no
  // such id, slot.id is used. The rarity stays the required one either way.
  requirement_ = {item != nullptr && item->hasConfigId() ? item->configId().id : slot.id, slot.requiredRarity};
  // Announced after every member is set, so a view reading back during a notification sees the
  // complete new state.
  for (const char* name :
       {"RequirementType", "SelectedEntity", "IsSelected", "RequirementItemData", "RequiredId", "RequiredRarity"})
    OnPropertyChanged(name);
}

void ItemMergeSlotViewModel::Destroy() {
  // The requirement and its type stay as last set, so only the two selection properties are
  // announced.
  isSelected_ = false;
  selected_.Set(nullptr);
  OnPropertyChanged("IsSelected");
  OnPropertyChanged("SelectedEntity");
}
