#pragma once

#include "ui/frames/UIPopup.h"

// Follows an interstitial advert: the way to the shop, once the shop is open
// to the player.
class AfterAdsPopup final : public UIPopup<> {
  ENGINE_REFLECT(AfterAdsPopup)
  bool CanShowShop() const { return canShowShop_; }
  void OpenShop();

 protected:
  void OnBeforeAppear() override;

 private:
  bool canShowShop_ = false;
};
