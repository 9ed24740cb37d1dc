#pragma once

#include "game/world/land_crates/LandCratePopupProperties.h"
#include "screens/popups/GainPopup.h"

// Compiled once, in LandCratePopup.cpp.
extern template class UIFrame<LandCratePopupProperties>;
extern template class UIPopup<LandCratePopupProperties>;
extern template class GainPopup<LandCratePopupProperties>;

// The land crate's offer: its whole content for a rewarded advert, flown
// home as the popup closes. Closed any other way it grants nothing and the
// crate stays.
class LandCratePopup final : public GainPopup<LandCratePopupProperties> {
  ENGINE_REFLECT(LandCratePopup)

  // Takes the offer, then closes the popup.
  void RewardedVideo() override;
  // Every offered pair into the warehouse (as whole units), then the
  // crate's `onCollect`.
  static void Collect(const LandCratePopupProperties& properties);
  // The offered amounts together, as shown.
  static double Total(const LandCratePopupProperties& properties);

 protected:
  void OnBeforeAppear() override;
  void OnBeforeDisappear() override;
};
