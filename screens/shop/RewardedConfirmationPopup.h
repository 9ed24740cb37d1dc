#pragma once

#include <string>

#include "game/shop/rewarded_video/RewardedConfirmationPopupProperties.h"
#include "ui/frames/UIPopup.h"

// Compiled once, in RewardedConfirmationPopup.cpp.
extern template class UIFrame<RewardedConfirmationPopupProperties>;
extern template class UIPopup<RewardedConfirmationPopupProperties>;

// The question before a rewarded advert. Only Watch plays it; any other way
// of closing plays nothing.
class RewardedConfirmationPopup final : public UIPopup<RewardedConfirmationPopupProperties> {
  ENGINE_REFLECT(RewardedConfirmationPopup)
  const std::string& Description() const { return description_; }
  void Watch();

 protected:
  void OnPropertiesSet() override;

 private:
  std::string description_;
};
