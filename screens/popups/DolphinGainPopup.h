#pragma once

#include "ui/frames/UIPopup.h"
#include "ui/popups/UIPopupProperties.h"

namespace ui {
class Text;
}

// The dolphin hands over the diamonds it gathered: the amount held when the
// popup opens goes to the player when it closes.
class DolphinGainPopup final : public UIPopup<UIPopupProperties> {
  ENGINE_REFLECT(DolphinGainPopup)
  static constexpr const char* kCurrency = "diamond";
  static constexpr const char* kEventType = "dolphin";

  engine::Ref<ui::Text> amountText;

  double Amount() const { return amount_; }

  // Credits `amount` diamonds and takes them from the dolphin.
  static void HandOver(double amount);

 protected:
  void OnBeforeAppear() override;
  void OnBeforeDisappear() override;

 private:
  double amount_ = 0;
};
