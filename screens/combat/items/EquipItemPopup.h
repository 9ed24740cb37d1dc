#pragma once

#include <string>
#include <vector>

#include "game/combat/items/EquipItemPopupProperties.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/EntityValue.h"
#include "ui/frames/UIPopup.h"

class ItemViewModel;
class ListController;
class MetaEntity;

// Compiled once, in EquipItemPopup.cpp.
extern template class UIFrame<EquipItemPopupProperties>;
extern template class UIPopup<EquipItemPopupProperties>;

// Fills one equipment slot: what it holds, and every unworn item of its type,
// rarest first, each with its equip button.
class EquipItemPopup final : public UIPopup<EquipItemPopupProperties> {
  ENGINE_REFLECT(EquipItemPopup)
  // The list's rectangle; its top edge makes room for the current item.
  engine::Ref<engine::GameObject> scrollRect;
  engine::Ref<ItemViewModel> currentView;
  engine::Ref<ListController> itemList;

  bool HasCurrent() const { return hasCurrent_; }
  MetaEntity* CurrentItem() const { return current_.Get(); }
  EntityValue* CurrentItemValue() const { return current_.Value(); }
  const std::vector<entities::EntityHandle<MetaEntity>>& UnequippedItems() const { return unequipped_; }
  std::vector<EntityValue*> UnequippedItemValues() const { return unequippedValues_.Values(); }
  bool HasUnequippedItems() const { return !unequipped_.empty(); }
  const std::string& TypeName() const { return typeName_; }

  // Puts the card's item into the slot and closes.
  void Equip(ItemViewModel* item);

 protected:
  void OnPropertiesSet() override;
  void OnAfterDisappear() override;

 private:
  void ShowItems();

  BoundEntity current_;
  bool hasCurrent_ = false;
  std::vector<entities::EntityHandle<MetaEntity>> unequipped_;
  BoundEntities unequippedValues_;
  std::string typeName_;
};
