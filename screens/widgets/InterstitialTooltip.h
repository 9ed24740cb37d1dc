#pragma once

#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "services/ads/InterstitialTooltipData.h"
#include "ui/tooltips/TooltipData.h"

namespace ui {
class Image;
class Text;
}  // namespace ui
class RewardViewModel;
class UIFadeTransition;
class UIScaleTransition;

// The countdown before a forced interstitial: the seconds left, a bar that
// empties, and the reward that watching pays, previewed without granting it.
// When the time is up it hands over to the advert and fades away.
class InterstitialTooltip final : public TooltipObject<InterstitialTooltipData> {
  ENGINE_REFLECT(InterstitialTooltip)
  static constexpr const char* kCountdownTerm = "UI/ads/ad_in_x";

  engine::Ref<UIScaleTransition> scaleTransition;
  engine::Ref<UIFadeTransition> fadeTransition;
  engine::Ref<ui::Text> timeText;
  engine::Ref<ui::Image> bar;
  engine::Ref<RewardViewModel> rewardViewModel;

  // The term filled with the seconds left, rounded up.
  static std::string CountdownText(float remaining);

  float RemainingTime() const { return remainingTime; }
  bool IsEnded() const { return isEnded; }

  // One frame of the countdown.
  void Tick(float deltaTime);

 protected:
  void OnCreate(InterstitialTooltipData& data) override;
  void OnRemove(InterstitialTooltipData& data) override;

 private:
  engine::Routine Run();
  void Refresh();
  void RemoveSelf();

  float remainingTime = 0;
  bool isEnded = true;
  InterstitialTooltipData* data = nullptr;
};
