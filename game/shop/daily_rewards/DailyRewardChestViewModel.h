#pragma once

#include <cstdint>
#include <vector>

#include "game/shop/daily_rewards/DailyRewardViewModel.h"

// One chest of the screen's five: the login day that reaches it, whether it
// is opened, ready or still ahead, and what it holds.
class DailyRewardChestViewModel final : public ViewModelBase, public IAnyDailyRewardListener {
  ENGINE_REFLECT(DailyRewardChestViewModel)
  using State = DailyRewardExtensions::State;
  ~DailyRewardChestViewModel() override;

  // With the chest number as an int; anything else changes nothing.
  void Initialize(const BindingValue& arg) override;
  void Destroy() override;

  int32_t Day() const { return day_; }
  State CurrentState() const { return state_; }
  std::vector<RewardValue*> Rewards() const { return rewards_.Values(); }

  void OnAnyDailyReward(MetaEntity* entity, int32_t dayIndex, int32_t lastClaimedDayIndex, DateTime lastClaimedDate,
                        int32_t lastClaimedChestIndex) override;

 protected:
  void OnDestroy() override { Destroy(); }

 private:
  int32_t chest_ = 0;
  int32_t day_ = 0;
  State state_ = State::NonClaimable;
  RewardValues rewards_;
  DailyRewardListening listening_;
};
