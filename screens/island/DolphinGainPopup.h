#pragma once

#include "screens/popups/GainPopup.h"
#include "ui/popups/UIPopupProperties.h"

// Compiled once, in DolphinGainPopup.cpp.
extern template class GainPopup<UIPopupProperties>;

// The dolphin hands over the diamonds it gathered: the amount held when the
// popup opens goes to the player when it closes, doubled by an advert.
class DolphinGainPopup final : public GainPopup<UIPopupProperties> {
  ENGINE_REFLECT(DolphinGainPopup)
  static constexpr const char* kCurrency = "diamond";
  static constexpr const char* kEventType = "dolphin";

  void RewardedVideo() override;

  // Credits `granted` diamonds and takes `held` from the dolphin.
  static void HandOver(double granted, double held);

 protected:
  void OnBeforeAppear() override;
  void OnBeforeDisappear() override;

 private:
  double held_ = 0;
};
