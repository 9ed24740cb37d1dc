#pragma once

#include <string>

#include "game/shop/shop/ShopConfirmationPopupProperties.h"
#include "ui/frames/UIPopup.h"

class ListController;
namespace ui {
class Toggle;
}

// Compiled once, in ShopConfirmationPopup.cpp.
extern template class UIFrame<ShopConfirmationPopupProperties>;
extern template class UIPopup<ShopConfirmationPopupProperties>;

// Asks before a purchase: what is bought and its price, which may follow a
// changing cost. Only its buy button runs the purchase; any other way of
// closing buys nothing. Its toggle turns these questions off.
class ShopConfirmationPopup final : public UIPopup<ShopConfirmationPopupProperties> {
  ENGINE_REFLECT(ShopConfirmationPopup)
  engine::Ref<ui::Toggle> toggle;
  // The rewards bought, one cell each; may be unset.
  engine::Ref<ListController> rewardList;

  const std::string& Cost() const { return cost_; }
  bool HasSprite() const { return hasSprite_; }
  bool HasDescription() const { return hasDescription_; }
  const std::string& Amount() const { return amount_; }
  bool closed() const { return closed_; }

  void Purchase();
  void ToggleDisable();

 protected:
  void OnPropertiesSet() override;
  void OnBeforeAppear() override;
  void OnAfterDisappear() override;
  void Update() override;

 private:
  void ShowCost(const std::pair<std::string, double>& price);
  void ShowRewards();
  void ClearRewards();

  std::string cost_;
  bool hasSprite_ = false;
  bool hasDescription_ = false;
  std::string amount_;
  bool closed_ = false;
};
