#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"
#include "screens/events/EventRewardPopupProperties.h"
#include "ui/frames/UIPopup.h"
#include "ui/transitions/Easing.h"

class RewardViewModel;

// Compiled once, in EventRewardPopup.cpp.
extern template class UIFrame<EventRewardPopupProperties>;
extern template class UIPopup<EventRewardPopupProperties>;

// Brings the reward cell along a curve from where the reward was earned to
// the centre; closed, the reward flies to the HUD.
class EventRewardPopup final : public UIPopup<EventRewardPopupProperties> {
  ENGINE_REFLECT(EventRewardPopup)
  engine::Ref<RewardViewModel> rewardViewModel;
  Easing::EaseType easeType = Easing::EaseType::QuadOut;
  float speed = 1600;  // units a second
  engine::Vec3 endScale{1, 1, 0};

  bool IsFlying() const { return flying_; }

 protected:
  void OnBeforeAppear() override;
  void OnAfterEnabled() override;
  void OnBeforeDisappear() override;

 private:
  engine::Routine FlyIn();
  engine::RoutineHandle flight_;
  bool flying_ = false;
};
