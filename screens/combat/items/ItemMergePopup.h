#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/combat/items/ItemMergeTypes.h"
#include "generated/game/combat/items/items.ecs.h"
#include "platform/engine/Object.h"
#include "platform/entities/EntityHandle.h"
#include "screens/combat/items/ItemMergePopupProperties.h"
#include "ui/binding/BindingValue.h"
#include "ui/binding/EntityValue.h"
#include "ui/frames/UIPopup.h"

class ListController;
class MetaEntity;
class SimpleItemViewModel;
class UIItemFilter;
namespace ui {
class ScrollRect;
}

// Raises one item to its next rarity with the items its recipe asks for, or
// merges every cheap triple at once. It only asks: the item systems consume,
// refund, raise and show the animations.
class ItemMergePopup final : public UIPopup<ItemMergePopupProperties>,
                             public IAnyNewItemListener,
                             public IAnyItemRemovedListener,
                             public IAnyEquippedItemListener,
                             public IAnyEquippedItemRemovedListener {
  ENGINE_REFLECT(ItemMergePopup)
  using Status = ItemMergeStatus;
  using RequirementType = RarityDataComponent_RarityData_RequirementType;
  using SelectedItemData = ItemMergeSelectedItemData;
  static constexpr int32_t kMaxMergeAll = 30;
  static constexpr const char* kSelectTerm = "UI/gear/select_item_to_merge";
  static constexpr const char* kTutorialFlow = "items_merge";

  // Set in the view; each may be unset.
  engine::Ref<UIItemFilter> filter;
  engine::Ref<ui::ScrollRect> scrollRect;
  // The cells of AvailableItems (ItemSelectionViewModel) and of
  // SelectedItems (ItemMergeSlotViewModel); the picked item's own cell.
  engine::Ref<ListController> itemList;
  engine::Ref<ListController> slotList;
  engine::Ref<SimpleItemViewModel> currentView;

  ~ItemMergePopup() override;

  // A tap on a listed item.
  void SelectItem(MetaEntity* item);
  void SelectItem(SimpleItemViewModel* cell);
  void Merge();
  void MergeAll();
  // Shows only items of `type`; "All" or empty for every offered type.
  void SetFilter(const std::string& type);
  void OnFilterChanged(std::string type);

  const std::vector<std::pair<entities::EntityHandle<MetaEntity>, Status>>& AvailableItems() const {
    return available_;
  }
  Status StatusOf(const MetaEntity* item) const;
  bool IsSelected() const { return currentItem_.Get() != nullptr; }
  MetaEntity* CurrentItem() const { return currentItem_.Get(); }
  const std::vector<SelectedItemData>& SelectedItems() const { return selected_; }
  // The same as the list cells take them: a list of the item and its status
  // (an int) per listed item; one value per recipe place; the picked item.
  BindingValue::List AvailableItemValues() const;
  std::vector<ItemMergeSlotValue*> SelectedItemValues() const;
  EntityValue* CurrentItemValue() const { return currentValue_.Value(); }
  ItemRarity NextRarity() const { return nextRarity_; }
  const std::string& RarityUpgradeStats() const { return stats_; }
  bool CanMerge() const { return canMerge_; }
  bool CanMergeAll() const { return canMergeAll_; }
  bool IsFilterShown() const { return filterShown_; }

  void OnAnyNewItem(MetaEntity*) override { updateList_ = true; }
  void OnAnyItemRemoved(MetaEntity*) override { updateList_ = true; }
  void OnAnyEquippedItem(MetaEntity*, const std::string&, int32_t) override { updateList_ = true; }
  void OnAnyEquippedItemRemoved(MetaEntity*) override { updateList_ = true; }

  // Merge-all's groups: items up to Rare by id and rarity, in first-seen
  // order; with `max` at least 1 the walk stops once that many items beyond
  // the first two of their group were taken.
  static std::vector<std::vector<MetaEntity*>> GetItemGroups(const std::vector<std::string>& types, int32_t max);

 protected:
  void OnBeforeAppear() override;
  void OnAfterDisappear() override;
  void Update() override;

 private:
  void SetCurrentItem(MetaEntity* item);
  void UpdateList();
  void UpdateCanMerge();
  void RaiseSelected();
  // Makes the bound values of the recipe places anew, then announces them.
  void AnnounceSelectedItems();
  int32_t GetRequirementIndex() const;
  std::vector<entities::EntityHandle<MetaEntity>> FilledItems() const;
  const std::vector<std::string>& Types() const;
  void DestroyListener();
  void ShowItems();
  // The cells already show available_ as it is: nothing to build again.
  bool ShowsAvailable() const;
  void ShowSlots();
  void ShowFilter();

  std::vector<std::pair<entities::EntityHandle<MetaEntity>, Status>> available_;
  // What each listed cell was built from.
  struct ShownCell {
    entities::EntityHandle<MetaEntity> item;
    Status status;
    int32_t piece, level;
    ItemRarity rarity;
    bool equipped;
    bool operator==(const ShownCell&) const = default;
  };
  static ShownCell CellOf(const entities::EntityHandle<MetaEntity>& item, Status status);
  std::vector<ShownCell> shownCells_;
  bool itemsShown_ = false;
  BoundEntities availableValues_;
  entities::EntityHandle<MetaEntity> currentItem_;
  BoundEntity currentValue_;
  std::vector<SelectedItemData> selected_;
  std::vector<std::unique_ptr<ItemMergeSlotValue>> selectedValues_;
  ItemRarity nextRarity_ = ItemRarity::Common;
  std::string stats_;
  std::string filter_ = "All";
  bool canMerge_ = false;
  bool canMergeAll_ = false;
  bool filterShown_ = false;
  bool updateList_ = false;
  entities::EntityHandle<MetaEntity> listener_;
};
