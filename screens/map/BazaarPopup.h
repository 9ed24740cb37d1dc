#pragma once

#include "ui/frames/UIPopup.h"
#include "ui/popups/UIPopupProperties.h"

// The bazaar's day of offers; its offer cells and mystery reward are bound
// to the bazaar's view models in its template. Opening it marks the day's
// assortment as seen, which clears the bazaar button's badge.
class BazaarPopup final : public UIPopup<UIPopupProperties> {
  ENGINE_REFLECT(BazaarPopup)

 protected:
  void OnBeforeAppear() override;
};
