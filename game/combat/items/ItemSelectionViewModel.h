#pragma once

#include "game/combat/items/ItemMergeTypes.h"
#include "platform/engine/Object.h"
#include "ui/binding/ViewModelBase.h"

class SimpleItemViewModel;

// One item of the merge list: the item's cell and how it may be used now.
class ItemSelectionViewModel final : public ViewModelBase {
  ENGINE_REFLECT(ItemSelectionViewModel)
  // Set in the view.
  engine::Ref<SimpleItemViewModel> itemViewModel;

  // With a list of the item (an EntityValue) and its status (an int);
  // anything else changes nothing.
  void Initialize(const BindingValue& arg) override;
  void Initialize(MetaEntity& item, ItemMergeStatus status);
  void Destroy() override;

  ItemMergeStatus CurrentStatus() const { return status_; }

 private:
  ItemMergeStatus status_ = ItemMergeStatus::None;
};
