#pragma once

#include "ui/frames/UIPopup.h"
#include "ui/popups/UIPopupProperties.h"

namespace ui {
class Text;
}

// The dolphin hands over the diamonds it gathered: the amount held when the
// popup opens goes to the player when it closes, doubled by an advert.
class DolphinGainPopup final : public UIPopup<UIPopupProperties> {
  ENGINE_REFLECT(DolphinGainPopup)
  static constexpr const char* kCurrency = "diamond";
  static constexpr const char* kEventType = "dolphin";

  engine::Ref<ui::Text> amountText;
  engine::Ref<engine::GameObject> textContainer;
  // Hidden once the advert was watched: a second one would double again.
  engine::Ref<engine::GameObject> advertButton;

  // What the close grants.
  double Amount() const { return amount_; }
  bool RewardedWatched() const { return rewardedWatched_; }
  // What the advert button runs once its advert was watched.
  void RewardedVideo();

  // Credits `granted` diamonds and takes `held` from the dolphin.
  static void HandOver(double granted, double held);

 protected:
  void OnBeforeAppear() override;
  void OnBeforeDisappear() override;

 private:
  void ShowAmount(double amount);

  double amount_ = 0;
  double held_ = 0;
  bool rewardedWatched_ = false;
};
