#pragma once

#include "ecs/Feature.h"

class Contexts;

// Premium sea: its offer, faster swimming, the dolphin and premium crates.
class PremiumSeaSystems final : public Feature {
 public:
  explicit PremiumSeaSystems(Contexts& contexts);

  // Developer-console command "enable_premium_sea": the record as the
  // offer's reward sets it, then the dolphin and the wider sea.
  static void Enable();
  // Developer-console command "premium_sea_dolphin": the dolphin fills up
  // on the next frame.
  static void DolphinSpeedUp();
  // Developer-console command "premium_sea_crate": the crates come at once.
  static void CrateSpeedUp();
};
