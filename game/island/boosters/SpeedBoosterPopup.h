#pragma once

#include <string>

#include "ui/frames/UIPopup.h"

class GameContext;

// Offers the speed boost: its time and how much faster the hero walks.
class SpeedBoosterPopup final : public UIPopup<UIPopupProperties> {
  ENGINE_REFLECT(SpeedBoosterPopup)
  const std::string& BoosterTime() const { return boosterTime_; }
  const std::string& BoosterAmount() const { return boosterAmount_; }

  // Starts the boost, or tops a running one up to a whole boost, and closes.
  void ActivateBooster();
  void ClosePopup();
  bool Back() override {
    ClosePopup();
    return true;
  }

  // "+25%" for a multiplier of 1.25.
  static std::string FormatAmount(float speedMultiplier);
  // A running boost keeps the longer of what it has left and a whole boost,
  // so a second offer never fails.
  static void StartBoost(GameContext& game, double duration);

 protected:
  void OnBeforeAppear() override;

 private:
  std::string boosterTime_;
  std::string boosterAmount_;
};
