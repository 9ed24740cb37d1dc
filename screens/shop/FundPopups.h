#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/shop/store/StoreHandlerService.h"
#include "platform/engine/Event.h"
#include "ui/frames/UIPopup.h"

class FundViewModel;
class IAPViewModel;
class Tab;

namespace ui {
class ScrollRect;
}

// The player-level funds, one shown at a time, with a tab per fund when
// there are several.
class IslandFundPopup final : public UIPopup<UIPopupProperties> {
  ENGINE_REFLECT(IslandFundPopup)
  engine::Ref<ui::ScrollRect> scroll;
  engine::Ref<engine::GameObject> tabContainer;
  // Grows up over the tab row when there are no tabs.
  engine::Ref<engine::GameObject> track;

  const std::string& CurrentFund() const { return currentFund_; }
  const std::vector<std::string>& ActiveFunds() const { return activeFunds_; }

  // Called by a fund tab with the tab's own fund view.
  void SelectTab(FundViewModel* fund);

 protected:
  void OnBeforeAppear() override;
  void OnAfterAppear() override;
  void OnAfterDisappear() override;

 private:
  void FindTabs();
  void UpdateTabs();
  void ResetScroll();
  void FitTrack();
  void OnTabClicked(Tab* tab);
  void ForgetTabs();
  engine::Event<Tab*>::Listener TabListener() { return {this, &IslandFundPopup::OnTabClicked}; }

  std::string currentFund_;
  std::vector<std::string> activeFunds_;
  std::vector<engine::Ref<Tab>> tabs_;
  std::optional<float> trackTop_;
};

// The island pass: what buying it and each day pay, the claim, and the buy
// button. Buying the premium pass while it is open offers the premium-plus.
class IslandPassPopup final : public UIPopup<UIPopupProperties> {
  ENGINE_REFLECT(IslandPassPopup)
  engine::Ref<IAPViewModel> purchaseButton;
  std::string productId = "dv_iap_islandpass";

  // The developer's opener: toggles the developer console, then opens the
  // popup. No game screen calls it.
  static void Open();

  void OnPurchaseSucceeded(StoreHandlerService* handler, const StorePurchaseArgs& args);

 protected:
  void OnBeforeAppear() override;
  void OnAfterDisappear() override;

 private:
  StoreHandlerService* handler_ = nullptr;
};
