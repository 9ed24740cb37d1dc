#pragma once

#include <functional>

#include "ui/tooltips/TooltipData.h"

// The countdown that announces a forced interstitial: how long it runs and
// what happens when it has run out. The policy clears `onTimerEnd` when it
// takes the announcement back, so a countdown left on screen ends silently.
class InterstitialTooltipData final : public TooltipData {
 public:
  static constexpr const char* kAssetPath = "Prefabs/UI/Tooltips/InterstitialTooltip";
  // The screen target the countdown stands at and the reward flies from.
  static constexpr const char* kTargetId = "InterstitialTooltip";

  InterstitialTooltipData() : TooltipData(kAssetPath) {}

  float timer = 5;
  std::function<void()> onTimerEnd;
};
