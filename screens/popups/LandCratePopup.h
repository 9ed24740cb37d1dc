#pragma once

#include <string>

#include "screens/popups/LandCratePopupProperties.h"
#include "ui/frames/UIPopup.h"

namespace ui {
class Text;
}

// The land crate's offer: its whole content for a rewarded advert. Closed
// any other way it grants nothing and the crate stays.
class LandCratePopup final : public UIPopup<LandCratePopupProperties> {
  ENGINE_REFLECT(LandCratePopup)
  engine::Ref<ui::Text> totalText;

  // What the advert button runs once its advert was watched.
  void Watch();
  // Every offered pair into the warehouse (as whole units), then the
  // crate's `onCollect`; Watch closes the popup after it.
  static void Collect(const LandCratePopupProperties& properties);
  // The offered amounts together, as shown.
  static double Total(const LandCratePopupProperties& properties);

 protected:
  void OnPropertiesSet() override;
};
