#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/combat/items/ItemPopupProperties.h"
#include "ui/frames/UIPopup.h"
#include "ui/rewards/RewardViewModel.h"

class ItemViewModel;
class ListController;

// Compiled once, in ItemPopup.cpp.
extern template class UIFrame<ItemPopupProperties>;
extern template class UIPopup<ItemPopupProperties>;

// One item, owned or described by id and rarity, on its card; optionally
// with a purchase and tabs that switch between several items.
class ItemPopup final : public UIPopup<ItemPopupProperties> {
  ENGINE_REFLECT(ItemPopup)
  // The card that shows the item.
  engine::Ref<ItemViewModel> itemView;
  // One preview cell per tab; may be unset.
  engine::Ref<ListController> tabList;

  bool HasPurchase() const { return hasPurchase_; }
  const std::string& PurchaseCost() const { return purchaseCost_; }
  bool HasButtons() const { return hasButtons_; }
  bool HasTabs() const { return !itemTabs_.empty(); }
  const std::vector<std::string>& ItemTabs() const { return itemTabs_; }
  // The owned item shown, else null and the (id, rarity) shown.
  MetaEntity* ItemEntity() const { return entity_.Get(); }
  const std::pair<std::string, ItemRarity>& ItemInfo() const { return info_; }
  // The item shown as an item card takes it: the entity, else id and rarity.
  RewardItemData* ItemValue() const { return itemValue_.get(); }

  // Runs the purchase, if any; what follows is the purchase's affair.
  void Purchase();
  // Shows the first tab of that id; an unknown id changes nothing.
  void SelectTab(const std::string& id);

 protected:
  void OnPropertiesSet() override;
  void OnAfterDisappear() override;

 private:
  void ShowItem();
  void ShowTabs();

  entities::EntityHandle<MetaEntity> entity_;
  std::pair<std::string, ItemRarity> info_{};
  std::unique_ptr<RewardItemData> itemValue_;
  bool hasPurchase_ = false;
  std::string purchaseCost_;
  bool hasButtons_ = true;
  std::vector<std::string> itemTabs_;
};
