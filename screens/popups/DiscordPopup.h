/*
 * Declares a popup whose displayed properties return cached values, refreshed before it appears
 * and after a join, so reading them does not query the player's stats.
 */
#pragma once

#include <string>

#include "ui/frames/UIPopup.h"

// Invites the player to the game's community; joining pays 50 diamonds once.
class DiscordPopup final : public UIPopup<UIPopupProperties> {
  ENGINE_REFLECT(DiscordPopup)

 public:
  static constexpr const char* kRewardCurrency = "diamond";
  static constexpr double kRewardAmount = 50;
  static constexpr const char* kRewardSource = "discord_join";

  bool IsClaimed() const { return isClaimed_; }
  std::string Reward() const { return reward_; }
  void Join();
  void OnClose() { Close(); }

 protected:
  void OnBeforeAppear() override { UpdateStatus(); }

 private:
  void UpdateStatus();
  // Holds the answer of the last UpdateStatus, and false before the first.
  bool isClaimed_ = false;
  std::string reward_;
};
